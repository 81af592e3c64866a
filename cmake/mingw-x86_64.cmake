set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# The win32 thread model: the posix one links winpthread into any program with
# a function-local static or an exception, and winpthread imports functions
# that Windows XP lacks (GetTickCount64). The programs use no C++ threads.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The compiler a tree of this file must have been configured with (CMakeLists.txt
# refuses a tree that kept another one).
set(LAUNCHER_TOOLCHAIN_CXX ${CMAKE_CXX_COMPILER})
