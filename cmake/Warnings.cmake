# Warnings for every target of ours; GPRSLINK_WERROR turns them into errors (the ci preset does).
option(GPRSLINK_WERROR "Treat warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(GPRSLINK_WERROR)
  add_compile_options(-Werror)
endif()
