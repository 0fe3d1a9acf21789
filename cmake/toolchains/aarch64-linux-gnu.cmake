# Cross-compiling for 64-bit Arm Linux with Debian's cross compiler (package
# g++-aarch64-linux-gnu). Where qemu-user is installed, CTest runs the Arm
# executables through it, with the cross toolchain's libraries as their
# root for the dynamic loader.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(aarch64_triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${aarch64_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${aarch64_triplet}-g++)

# Libraries, headers and packages come from the target's tree only; tools
# from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${aarch64_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static NO_CMAKE_FIND_ROOT_PATH)
if(QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${QEMU_AARCH64}" -L "/usr/${aarch64_triplet}")
endif()
