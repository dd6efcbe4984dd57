# SPDX-License-Identifier: MIT
# The Windows build (64-bit Windows 10 and later, Qt 6's floor): each program one
# self-contained .exe (static Qt and libraries, system DLLs only) carrying its version record,
# icon and manifest, with the Qt plugins a static Qt needs named.

# Everything linked in; the release programs stripped.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -static")
string(APPEND CMAKE_EXE_LINKER_FLAGS_RELEASE " -s")

# Version record, icon and manifest of `target`, as `description`.
function(plakora_windows_resources target description)
  set(PLAKORA_RC_TARGET ${target})
  set(PLAKORA_RC_DESCRIPTION "${description}")
  string(REPLACE "." "," PLAKORA_RC_VERSION_COMMAS ${PROJECT_VERSION})
  set(PLAKORA_RC_ICON ${PROJECT_SOURCE_DIR}/poster/resources/window_icon.ico)
  set(PLAKORA_RC_MANIFEST ${PROJECT_BINARY_DIR}/windows/${target}.manifest)
  set(rc ${PROJECT_BINARY_DIR}/windows/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.manifest.in ${PLAKORA_RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # windres does not see through the .rc to the files it embeds.
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES
    OBJECT_DEPENDS "${PLAKORA_RC_ICON};${PLAKORA_RC_MANIFEST}")
endfunction()

# Programs are defined in their own folders; their Windows parts are added once all are known.
function(plakora_windows_programs)
  # The window draws with Fusion everywhere, so no style plugin; the image readers are those
  # the Linux build gets from Qt's plugins. Not Qt's JPEG reader: JPEG is decoded by our own
  # libjpeg-turbo code, and the two would clash at link time.
  set(plugins INCLUDE_BY_TYPE platforms Qt6::QWindowsIntegrationPlugin
    INCLUDE_BY_TYPE imageformats Qt6::QGifPlugin Qt6::QICOPlugin Qt6::QWebpPlugin
      Qt6::QTiffPlugin
    EXCLUDE_BY_TYPE styles)
  plakora_windows_resources(plakora "${PROJECT_DESCRIPTION}")
  qt_import_plugins(plakora ${plugins})
  if(TARGET plakora-batch)
    plakora_windows_resources(plakora-batch "${PROJECT_DESCRIPTION}, batch")
    qt_import_plugins(plakora-batch ${plugins})
  endif()

  # The window's tests also run under Wine (scripts/test-windows), where Windows' own font
  # engine draws the poster: `windows_tests` builds them and windows/tests.txt lists them.
  # Not these: poster_generation_test mounts tmpfs file systems (Linux); startup_tests and
  # out_of_memory_report_test expect a Chinese message in stderr, which Windows writes in the
  # ANSI code page, and on Windows the report's message box waits for an answer;
  # file_dialog_test answers Qt's own dialog of widgets, where Windows shows its own
  # (scripts/test-windows drives that one); picture_paste_test puts its own formats on the
  # clipboard, which Windows converts to and from its own.
  set(linux_only poster_generation_test startup_tests out_of_memory_report_test file_dialog_test
                 picture_paste_test)
  if(PLAKORA_BUILD_TESTS)
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/tests/app PROPERTY BUILDSYSTEM_TARGETS)
    set(tests)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE" AND NOT target IN_LIST linux_only)
        list(APPEND tests ${target})
      endif()
    endforeach()
    add_custom_target(windows_tests)
    add_dependencies(windows_tests ${tests})
    # A line a test: its framework (qt or gtest, which take their output options differently)
    # and its path.
    set(lines)
    foreach(target IN LISTS tests)
      get_target_property(framework ${target} PLAKORA_TEST_FRAMEWORK)
      list(APPEND lines "${framework} $<TARGET_FILE:${target}>")
    endforeach()
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/windows/tests.txt CONTENT "$<JOIN:${lines},\n>\n")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL plakora_windows_programs)
