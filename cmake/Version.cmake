# Tarvelo::version: the generated header <tarvelo/version.h> with the version as the program shows it.
# The text form is major.minor.revision with the minor padded to two digits and the revision
# (the tweak; the patch number stays 0) to four: 1.1.0.5 is "1.01.0005".
string(LENGTH "${PROJECT_VERSION_MINOR}" _minor_length)
set(_minor "${PROJECT_VERSION_MINOR}")
if(_minor_length LESS 2)
    set(_minor "0${_minor}")
endif()
set(_build "${PROJECT_VERSION_TWEAK}")
string(LENGTH "${_build}" _build_length)
while(_build_length LESS 4)
    set(_build "0${_build}")
    string(LENGTH "${_build}" _build_length)
endwhile()
set(TARVELO_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${_minor}.${_build}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
    ${CMAKE_BINARY_DIR}/generated/tarvelo/version.h @ONLY)
add_library(tarvelo_version INTERFACE)
add_library(Tarvelo::version ALIAS tarvelo_version)
target_include_directories(tarvelo_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
