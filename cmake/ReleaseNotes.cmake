# tarvelo_release_notes(CHANGELOG VARIABLE): reads the changelog and sets VARIABLE to the
# metainfo's <release> elements, newest first, each with its changes as a list:
#   "## 1.1.0.5 (2026-12-22)" then "- Converts units." →
#   <release version="1.1.0.5" date="2026-12-22"><description><ul><li>Converts units.</li>…
# Stops the configuration when the newest release is not PROJECT_VERSION of TARVELO_RELEASE_DATE,
# so that the changelog cannot fall behind the version.
function(tarvelo_release_notes changelog variable)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
    file(READ ${changelog} content)
    # A semicolon would split the list of lines: it stands aside until the line is written out.
    string(REPLACE ";" "@semicolon@" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(releases "")
    set(newest "")
    set(open FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ([0-9.]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
            if(open)
                string(APPEND releases "        </ul>\n      </description>\n    </release>\n")
            endif()
            if(newest STREQUAL "")
                set(newest "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
            endif()
            string(APPEND releases
                "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\">\n"
                "      <description>\n        <ul>\n")
            set(open TRUE)
        elseif(open AND line MATCHES "^- (.+)$")
            set(change "${CMAKE_MATCH_1}")
            string(REPLACE "&" "&amp;" change "${change}")
            string(REPLACE "<" "&lt;" change "${change}")
            string(REPLACE ">" "&gt;" change "${change}")
            string(REPLACE "@semicolon@" ";" change "${change}")
            string(APPEND releases "          <li>${change}</li>\n")
        endif()
    endforeach()
    if(open)
        string(APPEND releases "        </ul>\n      </description>\n    </release>\n")
    endif()
    if(NOT newest STREQUAL "${PROJECT_VERSION} ${TARVELO_RELEASE_DATE}")
        message(FATAL_ERROR "${changelog}: the newest release is \"${newest}\", but the version "
            "is ${PROJECT_VERSION} of ${TARVELO_RELEASE_DATE}: add its heading "
            "\"## ${PROJECT_VERSION} (${TARVELO_RELEASE_DATE})\" with its changes")
    endif()
    set(${variable} "${releases}" PARENT_SCOPE)
endfunction()
