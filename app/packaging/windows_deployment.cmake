# The folder that the Windows zip and installer carry, installed as its own component:
#     cmake --install BUILD --component windows --prefix FOLDER
# writes tarvelo.exe and beside it every DLL it loads that Windows does not bring: Qt's, the
# Windows platform and style plugins, and the compiler's run-time DLLs. Windows finds DLLs in the
# program's own folder and Qt its plugins below it, so the folder runs with nothing installed.
install(TARGETS tarvelo RUNTIME DESTINATION . COMPONENT windows EXCLUDE_FROM_ALL)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
    DESTINATION platforms COMPONENT windows EXCLUDE_FROM_ALL)
# The style plugin holds windows11 (Qt's choice on Windows 11, light or dark as the system is)
# and windowsvista (Windows 10).
install(FILES $<TARGET_FILE:Qt6::QModernWindowsStylePlugin>
    DESTINATION styles COMPONENT windows EXCLUDE_FROM_ALL)
install(CODE "
    set(dll_folders \"${TARVELO_WINDOWS_DLL_FOLDERS}\")
    set(objdump \"${CMAKE_OBJDUMP}\")
    set(strip \"${CMAKE_STRIP}\")
    include(\"${CMAKE_CURRENT_SOURCE_DIR}/install_windows_dlls.cmake\")"
    COMPONENT windows EXCLUDE_FROM_ALL)

# The installer: NSIS's script, with the version and names filled in. tools/windows/build.sh
# runs makensis on it over the installed folder.
configure_file(tarvelo.nsi.in ${CMAKE_BINARY_DIR}/tarvelo.nsi @ONLY)
