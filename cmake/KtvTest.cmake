# ktv_add_test(tst_Unit [SOURCES extra.h ...] LIBS lib1 lib2 [SIM] [CTL] [LABELS slow])
# One Qt Test executable per unit, built from tst_Unit.cpp in the calling folder; the
# executable and the CTest test take the file's name. Tests include shared support as
# "tests/support/...". SIM and CTL hand the test the path of ktv-sim or ktv-ctl
# (KTV_SIM_PATH, KTV_CTL_PATH) and build that program first. Every test runs on the
# offscreen platform.
function(ktv_add_test name)
  cmake_parse_arguments(T "SIM;CTL" "" "SOURCES;LIBS;LABELS" ${ARGN})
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
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
