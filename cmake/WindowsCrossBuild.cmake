# Cross builds for Windows (cmake/toolchains/mingw-w64-x86_64.cmake): the programs that the build
# runs on this machine, the icon writer and the tests under ctest, run under Wine, finding the
# DLLs of Windows Qt and of the compiler's run time. Sets TARVELO_WINDOWS_DLL_FOLDERS, where
# those DLLs are, for the Windows folder that app/packaging installs.
if(NOT (WIN32 AND CMAKE_CROSSCOMPILING))
    return()
endif()

set(TARVELO_WINDOWS_DLL_FOLDERS "")
if(TARVELO_BUILD_UI)
    find_package(Qt6 6.2 REQUIRED COMPONENTS Core)
    list(APPEND TARVELO_WINDOWS_DLL_FOLDERS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
endif()
# libstdc++, libgcc and winpthreads: the compiler knows where its own run-time DLLs are.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    get_filename_component(dll_folder "${dll_path}" DIRECTORY)
    get_filename_component(dll_folder "${dll_folder}" REALPATH)
    list(APPEND TARVELO_WINDOWS_DLL_FOLDERS "${dll_folder}")
endforeach()
list(REMOVE_DUPLICATES TARVELO_WINDOWS_DLL_FOLDERS)

list(JOIN TARVELO_WINDOWS_DLL_FOLDERS ":" dll_path_list)
# For tests/windows/windows_harness.sh, which runs a test program of the build under Wine.
set(TARVELO_WINE_DLL_PATH "${dll_path_list}" CACHE INTERNAL "")
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${PROJECT_SOURCE_DIR}/tools/windows/wine-run.sh "${dll_path_list}")
endif()
