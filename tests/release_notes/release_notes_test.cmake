# cmake -DSCENARIO=... -P release_notes_test.cmake: tarvelo_release_notes on a changelog written
# here. "two_releases" checks the elements, newest first, with the change texts escaped for XML
# and a semicolon kept; "behind_the_version" must stop with an error (the test expects that
# message), since its newest release is not the version being built.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ReleaseNotes.cmake)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/release_notes_test_${SCENARIO}.md)
set(PROJECT_VERSION 2.0.0.1)
set(TARVELO_RELEASE_DATE 2027-03-04)

if(SCENARIO STREQUAL "two_releases")
    file(WRITE ${changelog} [=[
# Changes

Text before the first release is not a change.

## 2.0.0.1 (2027-03-04)

- Miles & kilometers <both ways>; exact.
- A second change.

## 1.0.0.0 (2026-01-02)

- The first release.
]=])
    tarvelo_release_notes(${changelog} releases)
    set(expected [=[
    <release version="2.0.0.1" date="2027-03-04">
      <description>
        <ul>
          <li>Miles &amp; kilometers &lt;both ways&gt;; exact.</li>
          <li>A second change.</li>
        </ul>
      </description>
    </release>
    <release version="1.0.0.0" date="2026-01-02">
      <description>
        <ul>
          <li>The first release.</li>
        </ul>
      </description>
    </release>
]=])
    if(NOT releases STREQUAL expected)
        message(FATAL_ERROR "release notes differ:\n${releases}\nexpected:\n${expected}")
    endif()
elseif(SCENARIO STREQUAL "behind_the_version")
    file(WRITE ${changelog} "## 1.0.0.0 (2026-01-02)\n\n- The first release.\n")
    tarvelo_release_notes(${changelog} releases)
else()
    message(FATAL_ERROR "unknown SCENARIO ${SCENARIO}")
endif()
