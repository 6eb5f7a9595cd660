# The portable Windows folder, zipped: the programs, the plug-in and the platform library (stripped)
# beside the Qt libraries and plug-ins, SQLite and the MinGW runtime they load, and the manual. It runs from
# any folder; settings and the log are kept beside Kestrin.exe.
#   cmake --build <build> --target portable  ->  <build>/Ashvale-<version>-windows.zip
set(ASHVALE_PORTABLE_NAME Ashvale-${PROJECT_VERSION}-windows)
set(ASHVALE_PORTABLE_DIR ${CMAKE_BINARY_DIR}/portable/${ASHVALE_PORTABLE_NAME})

# The MinGW runtime DLLs, where the compiler finds them.
set(ASHVALE_MINGW_RUNTIME)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE found
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "The MinGW runtime ${dll} was not found")
  endif()
  list(APPEND ASHVALE_MINGW_RUNTIME ${found})
endforeach()
find_file(ASHVALE_SQLITE_DLL NAMES libsqlite3-0.dll libsqlite3.dll sqlite3.dll PATH_SUFFIXES bin REQUIRED)

set(ASHVALE_PORTABLE_FILES
  $<TARGET_FILE:Kestrin> $<TARGET_FILE:ashvale> $<TARGET_FILE:Morvane> $<TARGET_FILE:platform>
  $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
  ${ASHVALE_SQLITE_DLL} ${ASHVALE_MINGW_RUNTIME})
add_custom_target(portable
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ASHVALE_PORTABLE_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ASHVALE_PORTABLE_DIR}/platforms ${ASHVALE_PORTABLE_DIR}/styles
          ${ASHVALE_PORTABLE_DIR}/${ASHVALE_DOCDIR_FROM_BINDIR} ${ASHVALE_PORTABLE_DIR}/translations
  COMMAND ${CMAKE_COMMAND} -E copy ${ASHVALE_PORTABLE_FILES} ${ASHVALE_PORTABLE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${ASHVALE_QM_FILES} ${ASHVALE_PORTABLE_DIR}/translations
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
          $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin> ${ASHVALE_PORTABLE_DIR}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> ${ASHVALE_PORTABLE_DIR}/styles
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/manual-windows.html
          ${ASHVALE_PORTABLE_DIR}/${ASHVALE_DOCDIR_FROM_BINDIR}/manual.html
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/README-windows.md ${ASHVALE_PORTABLE_DIR}/README.md
  # Shipped stripped; the debug information stays in the build, beside it.
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/windows/strip-programs ${ASHVALE_PORTABLE_DIR} ${CMAKE_BINARY_DIR}/debug
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/portable
          ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${ASHVALE_PORTABLE_NAME}.zip --format=zip
          ${ASHVALE_PORTABLE_NAME}
  DEPENDS Kestrin ashvale Morvane platform translations
  COMMENT "The portable Windows folder: ${ASHVALE_PORTABLE_NAME}.zip"
  VERBATIM)
