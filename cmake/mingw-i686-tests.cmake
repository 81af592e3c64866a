# The front end's tests only (LAUNCHER_WIN32_TESTS): GoogleTest needs
# std::mutex, which the win32 thread model of these compilers lacks.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
