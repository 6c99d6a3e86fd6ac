# CORVANE_SANITIZE holds a list such as "address;undefined" or "thread".
if(CORVANE_SANITIZE)
  list(JOIN CORVANE_SANITIZE "," _corvane_sanitizers)
  add_compile_options(-fsanitize=${_corvane_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_corvane_sanitizers})
endif()
