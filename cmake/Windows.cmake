# The Windows build, cross-compiled with MinGW-w64 (cmake/mingw-w64.cmake; scripts/windows.sh):
# the programs' icon and version resource, what cmake --install puts beside them (the Qt and
# MinGW DLLs, Qt's plugins, the manual pages as text), the portable zip (cpack), the installer
# (the target windows-installer) and the tests run under Wine.
enable_language(RC)

set(BREVANT_PRODUCT "Steam System Brevant")
# Where the installer puts the programs, below Program Files, and its name in Add/Remove Programs.
set(BREVANT_WINDOWS_FOLDER ${BREVANT_PRODUCT})
set(BREVANT_PACKAGE_NAME brevant-${PROJECT_VERSION}-windows-x64)

# brevant_windows_program(TARGET DESCRIPTION): TARGET.exe carries the icon and a version resource
# (product, version, DESCRIPTION) from the project's version.
function(brevant_windows_program target description)
  set(BREVANT_PROGRAM ${target})
  set(BREVANT_FILE_DESCRIPTION ${description})
  set(BREVANT_ICON_FILE ${PROJECT_SOURCE_DIR}/data/artwork/icon.ico)
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()

# The DLLs of the MinGW runtime that the programs and Qt link.
set(BREVANT_MINGW_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${dll} of the MinGW runtime not found (${CMAKE_CXX_COMPILER} -print-file-name)")
  endif()
  file(REAL_PATH "${path}" path)
  list(APPEND BREVANT_MINGW_DLLS ${path})
endforeach()

# A folder that runs as it is, installed or unzipped anywhere: the programs with everything they
# load beside them. Qt finds its plugins in the programs' own folder.
set(runtime_files)
foreach(dll ${BREVANT_MINGW_DLLS})
  get_filename_component(name ${dll} NAME)
  list(APPEND runtime_files ${name})
endforeach()
install(FILES ${BREVANT_MINGW_DLLS} DESTINATION .)
foreach(library Core Gui Widgets PrintSupport)
  install(FILES $<TARGET_FILE:Qt6::${library}> DESTINATION .)
  list(APPEND runtime_files $<TARGET_FILE_NAME:Qt6::${library}>)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
list(APPEND runtime_files platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>
     styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>)
# Stripped as the programs are (cmake --install --strip, cpack): the DLLs come with their
# symbols, several times their size.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(file ${runtime_files})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${CMAKE_INSTALL_PREFIX}/\${file}\"
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"could not strip \${file}\")
      endif()
    endforeach()
  endif()")

# The portable zip: cmake --build build-windows --target package.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${BREVANT_PACKAGE_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)

# The installer: an NSIS script of its own (data/windows/installer.nsi.in) over the same files.
find_program(BREVANT_MAKENSIS makensis)
if(BREVANT_MAKENSIS)
  set(stage ${CMAKE_BINARY_DIR}/installer-stage)
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/installer.nsi.in ${CMAKE_BINARY_DIR}/installer.nsi @ONLY)
  add_custom_target(windows-installer
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${stage} --strip
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage} -DOUTPUT=${CMAKE_BINARY_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/InstallerFiles.cmake
    COMMAND ${BREVANT_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${CMAKE_BINARY_DIR}/installer.nsi
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Writing ${BREVANT_PACKAGE_NAME}-setup.exe"
    VERBATIM)
  add_dependencies(windows-installer brevant brevant-cli)
else()
  message(STATUS "makensis not found (Debian's nsis): no windows-installer target")
endif()

# The tests run under Wine, in a Wine prefix of the build folder's own (made by the test
# wine_prefix first), with the DLLs found where they lie.
if(CMAKE_CROSSCOMPILING)
  set(BREVANT_WINEPREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "The Wine prefix the tests run in")
  set(dll_dirs $<TARGET_FILE_DIR:Qt6::Core>)
  foreach(dll ${BREVANT_MINGW_DLLS})
    get_filename_component(dir ${dll} DIRECTORY)
    list(APPEND dll_dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dll_dirs)
  list(JOIN dll_dirs ":" dll_dirs)
  # On the offscreen platform Qt draws with the fonts of one folder: Wine's own and Liberation,
  # as a program under Wine finds them (Debian's fonts-wine and fonts-liberation).
  set(test_fonts ${CMAKE_BINARY_DIR}/test-fonts)
  file(GLOB fonts /usr/share/wine/fonts/*.ttf /usr/share/fonts/truetype/liberation/*.ttf)
  if(NOT fonts)
    message(WARNING "neither Wine's fonts nor Liberation are installed: the tests will find no fonts")
  endif()
  file(REMOVE_RECURSE ${test_fonts})
  file(MAKE_DIRECTORY ${test_fonts})
  foreach(font ${fonts})
    get_filename_component(name ${font} NAME)
    file(CREATE_LINK ${font} ${test_fonts}/${name} SYMBOLIC)
  endforeach()
  set(BREVANT_WINE_ENVIRONMENT WINEPREFIX=${BREVANT_WINEPREFIX} BREVANT_WINE_DLL_DIRS=${dll_dirs}
                               BREVANT_WINE_PLUGINS=$<TARGET_FILE_DIR:Qt6::QWindowsIntegrationPlugin>/..
                               BREVANT_WINE_FONTS=${test_fonts})
  set(BREVANT_WINE_QTEST ${PROJECT_SOURCE_DIR}/cmake/wine-qtest.sh)
endif()
