# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu, for the battle runner of the
# cross-build check (scripts/cross-build-check.sh), run under qemu-user. The battle's own packages
# (pugixml, OpenSSL's libcrypto, nlohmann-json) come from NAVAL_AARCH64_ROOT, a folder with their
# arm64 packages unpacked (scripts/aarch64-root.sh); the client's other packages are found on the
# host only to configure, and none of the runner's libraries links them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT NAVAL_AARCH64_ROOT)
  set(NAVAL_AARCH64_ROOT "$ENV{NAVAL_AARCH64_ROOT}")
endif()
if(NOT IS_DIRECTORY "${NAVAL_AARCH64_ROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "NAVAL_AARCH64_ROOT (${NAVAL_AARCH64_ROOT}) holds no arm64 packages; run scripts/aarch64-root.sh")
endif()
set(NAVAL_AARCH64_ROOT "${NAVAL_AARCH64_ROOT}" CACHE PATH "Unpacked arm64 packages of the battle runner")

# The unpacked packages first, then the cross toolchain's own files; host packages after them.
set(CMAKE_FIND_ROOT_PATH "${NAVAL_AARCH64_ROOT}" /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# The runner's packages from there, by name; the host's package files only so that the client's
# other libraries configure (none of them is built here).
set(pugixml_DIR "${NAVAL_AARCH64_ROOT}/usr/lib/aarch64-linux-gnu/cmake/pugixml")
set(nlohmann_json_DIR "${NAVAL_AARCH64_ROOT}/usr/share/cmake/nlohmann_json")
set(OPENSSL_CRYPTO_LIBRARY "${NAVAL_AARCH64_ROOT}/usr/lib/aarch64-linux-gnu/libcrypto.a" CACHE FILEPATH "")
set(OPENSSL_SSL_LIBRARY "${NAVAL_AARCH64_ROOT}/usr/lib/aarch64-linux-gnu/libssl.a" CACHE FILEPATH "")
set(OPENSSL_INCLUDE_DIR "${NAVAL_AARCH64_ROOT}/usr/include" CACHE PATH "")
set(OPENSSL_USE_STATIC_LIBS TRUE)
# OpenSSL's processor-specific headers, where Debian's multiarch include folder would be.
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES "${NAVAL_AARCH64_ROOT}/usr/include/aarch64-linux-gnu")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${NAVAL_AARCH64_ROOT}/usr/include/aarch64-linux-gnu")
# At run time every library, the C library and the loader too, comes from NAVAL_AARCH64_ROOT
# (scripts/cross-build-check.sh names the loader and its search path).
list(APPEND CMAKE_PREFIX_PATH /usr/lib/x86_64-linux-gnu/cmake)
list(APPEND CMAKE_LIBRARY_PATH /usr/lib/x86_64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${NAVAL_AARCH64_ROOT}")
