# Warnings and sanitizers for every target of the project, through one interface target.
add_library(tarvelo_compiler_settings INTERFACE)
add_library(Tarvelo::compiler_settings ALIAS tarvelo_compiler_settings)

target_compile_options(tarvelo_compiler_settings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(TARVELO_WARNINGS_AS_ERRORS)
    target_compile_options(tarvelo_compiler_settings INTERFACE -Werror)
endif()

if(TARVELO_SANITIZE)
    set(TARVELO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    target_compile_options(tarvelo_compiler_settings INTERFACE ${TARVELO_SANITIZER_FLAGS})
    target_link_options(tarvelo_compiler_settings INTERFACE ${TARVELO_SANITIZER_FLAGS})
endif()
