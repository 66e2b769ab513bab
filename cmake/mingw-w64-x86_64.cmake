# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread and Qt need). Used to build the static Qt in scripts/windows-toolchain.sh and,
# chain-loaded by Qt's own toolchain file, the project itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ktvMingwTriple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ktvMingwTriple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ktvMingwTriple}-g++-posix)
set(CMAKE_RC_COMPILER ${ktvMingwTriple}-windres)

# Look for libraries and headers in the MinGW sysroot only, never in the Linux host's /usr;
# programs (moc, rcc, uic) still come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ktvMingwTriple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The MinGW runtime (libgcc, libstdc++, winpthread) is linked into every program, so an
# .exe runs without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
