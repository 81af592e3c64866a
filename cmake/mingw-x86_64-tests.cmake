# The front end's tests only (LAUNCHER_WIN32_TESTS): GoogleTest needs
# std::mutex, which the win32 thread model of these compilers lacks.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64.cmake)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
# The compiler a tree of this file must have been configured with (CMakeLists.txt
# refuses a tree that kept another one).
set(LAUNCHER_TOOLCHAIN_CXX ${CMAKE_CXX_COMPILER})
