# The cross build for Windows (x86_64, MinGW-w64 with posix threads) with
# what scripts/setup-windows built into its cache folder:
#   VARLO_WINDOWS_CACHE (default ${XDG_CACHE_HOME:-$HOME/.cache}/varlo-windows)
# The compilers run in the cache's Debian 13 root, Qt's host tools beside it,
# and the programs (tests and build-time tools) under this machine's wine.
if(DEFINED ENV{VARLO_WINDOWS_CACHE} AND NOT "$ENV{VARLO_WINDOWS_CACHE}" STREQUAL "")
  set(_cache "$ENV{VARLO_WINDOWS_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_cache "$ENV{XDG_CACHE_HOME}/varlo-windows")
else()
  set(_cache "$ENV{HOME}/.cache/varlo-windows")
endif()
if(NOT EXISTS "${_cache}/stages/done")
  message(FATAL_ERROR "No Windows build tools in ${_cache}: run scripts/setup-windows first")
endif()

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_werkzeug "${_cache}/bin/x86_64-w64-mingw32-")
set(CMAKE_C_COMPILER "${_werkzeug}gcc")
set(CMAKE_CXX_COMPILER "${_werkzeug}g++")
set(CMAKE_RC_COMPILER "${_werkzeug}windres")
set(CMAKE_AR "${_werkzeug}ar" CACHE FILEPATH "")
set(CMAKE_RANLIB "${_werkzeug}ranlib" CACHE FILEPATH "")
set(CMAKE_STRIP "${_werkzeug}strip" CACHE FILEPATH "")
set(CMAKE_OBJDUMP "${_werkzeug}objdump" CACHE FILEPATH "")
set(CMAKE_NM "${_werkzeug}nm" CACHE FILEPATH "")

set(_wurzel "${_cache}/root")
set(CMAKE_FIND_ROOT_PATH "${_wurzel}/opt/win" "${_wurzel}/usr/x86_64-w64-mingw32")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt for Windows, with its host tools (moc, rcc, uic) as this machine runs them.
set(QT_HOST_PATH "${_cache}/host" CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR "${_cache}/host/lib/x86_64-linux-gnu/cmake" CACHE PATH "")

# pkg-config finds the libraries for Windows only.
set(ENV{PKG_CONFIG_LIBDIR}
  "${_wurzel}/opt/win/lib/pkgconfig:${_wurzel}/usr/x86_64-w64-mingw32/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${_wurzel}")
set(ENV{PKG_CONFIG_PATH} "")
# MinGW's own folders are the compiler's: named again, they would come before
# its C library's headers.
set(ENV{PKG_CONFIG_SYSTEM_INCLUDE_PATH} "${_wurzel}/usr/x86_64-w64-mingw32/include")
set(ENV{PKG_CONFIG_SYSTEM_LIBRARY_PATH} "${_wurzel}/usr/x86_64-w64-mingw32/lib")

# Windows programs run under wine: the tests through CTest, and the tools the
# build runs; in a wine prefix of the build folder's own, so that two builds
# never share one (its temporary folder included).
# (One program, no arguments: GoogleTest's discovery takes no list.)
file(WRITE "${CMAKE_BINARY_DIR}/wine-run"
  "#!/bin/sh\nexec \"${_cache}/bin/wine-run\" --prefix \"${CMAKE_BINARY_DIR}/wine\" \"$@\"\n")
file(CHMOD "${CMAKE_BINARY_DIR}/wine-run" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run")
set(VARLO_WINDOWS_CACHE "${_cache}" CACHE INTERNAL "")
set(VARLO_WINDOWS_LIBRARIES "${_wurzel}/opt/win" CACHE INTERNAL "")
