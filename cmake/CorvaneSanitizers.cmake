# CORVANE_SANITIZE holds a list such as "address;undefined" or "thread".
if(CORVANE_SANITIZE)
  list(JOIN CORVANE_SANITIZE "," _corvane_sanitizers)
  add_compile_options(-fsanitize=${_corvane_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_corvane_sanitizers})
endif()

# Shared libraries are linked with every symbol resolved, except under clang's sanitizers, whose
# runtime only the executables carry.
set(CORVANE_NO_UNDEFINED -Wl,--no-undefined)
if(CORVANE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(CORVANE_NO_UNDEFINED "")
endif()
