# Run by `cmake --install` (windows_deployment.cmake sets dll_folders, objdump and strip): copies
# into the installed folder every DLL that tarvelo.exe and its plugins load, found by reading
# their import tables ("DLL Name:" in objdump -p), transitively. Only DLLs found in dll_folders
# (Qt's and the compiler's) are taken; the others, KERNEL32 or USER32, are Windows' own. Windows
# matches DLL names without regard to case, and so does this. Then every file loses its symbols,
# which the compiler's DLLs carry in full (libstdc++ is 24 MB with them, 2 MB without). strip
# writes a new time stamp into each PE header: SOURCE_DATE_EPOCH when it is set (build.sh sets
# it), else the current time.
cmake_policy(VERSION 3.25)
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

foreach(dll_folder IN LISTS dll_folders)
    file(GLOB dlls "${dll_folder}/*.dll")
    foreach(dll IN LISTS dlls)
        get_filename_component(name "${dll}" NAME)
        string(TOLOWER "${name}" name)
        if(NOT DEFINED "available_${name}")
            set("available_${name}" "${dll}")
        endif()
    endforeach()
endforeach()

file(GLOB to_read "${folder}/tarvelo.exe" "${folder}/platforms/*.dll" "${folder}/styles/*.dll")
set(taken "")
while(to_read)
    list(POP_FRONT to_read file)
    execute_process(COMMAND "${objdump}" -p "${file}"
        OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "^DLL Name: " "" name "${import}")
        string(STRIP "${name}" name)
        string(TOLOWER "${name}" name)
        if(DEFINED "available_${name}" AND NOT name IN_LIST taken)
            list(APPEND taken "${name}")
            list(APPEND to_read "${available_${name}}")
            file(INSTALL "${available_${name}}" DESTINATION "${folder}")
        endif()
    endforeach()
endwhile()

file(GLOB_RECURSE installed "${folder}/*.exe" "${folder}/*.dll")
foreach(file IN LISTS installed)
    execute_process(COMMAND "${strip}" --strip-unneeded "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
