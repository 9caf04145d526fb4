# The hardening Debian gives its own programs, on every program the build
# makes: position-independent executables, stack protection, fortified C
# library calls where the code is optimised (they need the optimiser), and
# full RELRO with every symbol bound at start. Sanitized builds bring their
# own run-time checks and go without.
option(VM_HARDEN "Build with the hardening flags" ON)
if(VM_HARDEN AND NOT VM_SANITIZE)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection
                      "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro,-z,now)
endif()
