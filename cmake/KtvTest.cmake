# ktv_add_test(tst_Unit [SOURCES extra.h ...] LIBS lib1 lib2 [SIM] [CTL] [PANEL] [LABELS slow])
# One Qt Test executable per unit, built from tst_Unit.cpp in the calling folder; the
# executable and the CTest test take the file's name. Tests include shared support as
# "tests/support/...". SIM, CTL and PANEL hand the test the path of ktv-sim, ktv-ctl or
# ktv-panel (KTV_SIM_PATH, KTV_CTL_PATH, KTV_PANEL_PATH) and build that program first. Every test runs on the
# offscreen platform.
#
# The Windows build (run under Wine) leaves out the tests that start a program: ktv-sim
# serves pseudo-terminals on Linux only.
function(ktv_add_test name)
  cmake_parse_arguments(T "SIM;CTL;PANEL" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(WIN32 AND (T_SIM OR T_CTL OR T_PANEL))
    return()
  endif()
  add_executable(${name} ${name}.cpp ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(T_SIM)
    target_compile_definitions(${name} PRIVATE KTV_SIM_PATH="$<TARGET_FILE:ktv-sim>")
    add_dependencies(${name} ktv-sim)
  endif()
  if(T_CTL)
    target_compile_definitions(${name} PRIVATE KTV_CTL_PATH="$<TARGET_FILE:ktv-ctl>")
    add_dependencies(${name} ktv-ctl)
  endif()
  if(T_PANEL)
    target_compile_definitions(${name} PRIVATE KTV_PANEL_PATH="$<TARGET_FILE:ktv-panel>")
    add_dependencies(${name} ktv-panel)
  endif()
  if(WIN32)
    # The static Qt links one platform plugin into a program that uses Qt Gui: for the
    # tests the offscreen one, so that widget tests need no display.
    qt_import_plugins(${name} INCLUDE_BY_TYPE platforms Qt6::QOffscreenIntegrationPlugin)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/OffscreenPlatform_win.cpp)
    # Under Wine, Qt Test's plain output goes to the debugger channel; TAP reaches stdout.
    add_test(NAME ${name} COMMAND ${name} -o -,tap)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set(env "QT_QPA_PLATFORM=offscreen")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
