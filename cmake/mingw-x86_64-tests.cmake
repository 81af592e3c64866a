# The front end's tests only (LAUNCHER_WIN32_TESTS): GoogleTest needs
# std::mutex, which the win32 thread model of these compilers lacks.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64.cmake)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
