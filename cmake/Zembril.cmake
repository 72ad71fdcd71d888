# Helpers shared by every folder of the build.

# Test programs and test-only libraries carry ${ZEMBRIL_TEST_ONLY}: left out of the default build
# when the tests are off.
if(ZEMBRIL_TESTS)
  set(ZEMBRIL_TEST_ONLY "")
else()
  set(ZEMBRIL_TEST_ONLY EXCLUDE_FROM_ALL)
endif()

# Installed layout: the driver in <prefix>/bin, the rest of the chain in <prefix>/lib/zembril/bin.
set(ZEMBRIL_INSTALL_ROOT lib/zembril)

# zembril_program(<name> SOURCES <files...> [LIBS <libs...>])
# A program of the chain, built into build/bin, with the sanitizer defaults every program shares.
# Its frame is tessil/program.h; its hooks live in its own hooks.cpp.
function(zembril_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS} tessil_program_defaults)
  set_property(GLOBAL APPEND PROPERTY ZEMBRIL_PROGRAMS ${name})
  if(name STREQUAL "zembril")
    install(TARGETS ${name} DESTINATION bin)
  else()
    install(TARGETS ${name} DESTINATION ${ZEMBRIL_INSTALL_ROOT}/bin)
  endif()
endfunction()

# zembril_link(<target> <alias>): build/bin/<alias> is a link to the program <target>
# (code producers run under their format-and-language names).
function(zembril_link target alias)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE_NAME:${target}> ${ZEMBRIL_BIN}/${alias}
    VERBATIM)
  install(CODE "file(CREATE_LINK $<TARGET_FILE_NAME:${target}>
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZEMBRIL_INSTALL_ROOT}/bin/${alias}\" SYMBOLIC)")
endfunction()

# zembril_unit_test(<name> SOURCES <files...> [LIBS <libs...>])
# A GoogleTest program run by ctest, its tests in a new order each run (none may lean on another).
# Without ZEMBRIL_TESTS it is declared but never built, so the chain alone needs no GoogleTest.
# A sanitizer build runs it with leak detection on: what a test builds, it frees. A test that builds
# what its code keeps on purpose says why in a line "// Leaks kept: ..." of one of its sources; its
# program then takes the programs' sanitizer defaults, which report no leaks. CMake reads the line
# when it configures: run it again after adding or removing one.
# SHARDS n deals the program's tests out to n ctest tests (unit/<name>/1 to /n), which ctest -j
# runs side by side: for a program whose tests add up to more than seconds.
function(zembril_unit_test name)
  cmake_parse_arguments(U "" "SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ZEMBRIL_TEST_ONLY} ${U_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/unit)
  if(ZEMBRIL_TESTS)
    target_link_libraries(${name} PRIVATE ${U_LIBS} GTest::gtest GTest::gtest_main)
  else()
    target_link_libraries(${name} PRIVATE ${U_LIBS} gtest gtest_main)
  endif()
  set(leaks_kept OFF)
  foreach(source ${U_SOURCES})
    get_filename_component(path ${source} ABSOLUTE)
    if(EXISTS ${path})
      file(STRINGS ${path} reason REGEX "^// Leaks kept: ")
      if(reason)
        set(leaks_kept ON)
      endif()
    endif()
  endforeach()
  # Fresh blocks are filled with bytes 1: a number read from one before it was written is then a
  # large positive one, which an index check or a table lookup cannot mistake for a small valid one.
  if(leaks_kept)
    target_link_libraries(${name} PRIVATE tessil_program_defaults)
    set(environment "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:malloc_fill_byte=1")
  else()
    set(environment "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:malloc_fill_byte=1")
  endif()
  if(U_SHARDS)
    foreach(shard RANGE 1 ${U_SHARDS})
      math(EXPR index "${shard} - 1")
      add_test(NAME unit/${name}/${shard} COMMAND ${name} --gtest_shuffle)
      set_tests_properties(unit/${name}/${shard} PROPERTIES
        ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${U_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
  else()
    add_test(NAME unit/${name} COMMAND ${name} --gtest_shuffle)
    set_tests_properties(unit/${name} PROPERTIES ENVIRONMENT "${environment}")
  endif()
endfunction()

# zembril_bison(<target-name> <grammar.y> <prefix>)
# Generates a C++ parser from a yacc grammar into the build tree;
# sets <target-name>_OUTPUTS (source and header).
macro(zembril_bison name grammar prefix)
  bison_target(${name} ${grammar} ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp
    DEFINES_FILE ${CMAKE_CURRENT_BINARY_DIR}/${name}.h
    COMPILE_FLAGS "-Wno-other -p ${prefix}")
  set(${name}_OUTPUTS ${BISON_${name}_OUTPUTS})
endmacro()

# zembril_c(<dir> <source> <base> [OPTIONS <driver options...>])
# <dir>/<base>.c, made from the source program by the chain itself during the build: the source is
# copied into <dir>, where the driver runs with its temporary files and the build's programs
# ("-simul" for a simulation, none for the equations road, "-A" for the automaton road).
function(zembril_c dir source base)
  cmake_parse_arguments(Z "" "" "OPTIONS" ${ARGN})
  get_filename_component(file ${source} NAME)
  # Every command enters the folder itself: make would change into a WORKING_DIRECTORY before the
  # first command had made it.
  add_custom_command(OUTPUT ${dir}/${base}.c
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${dir}/${file}
    COMMAND ${CMAKE_COMMAND} -E chdir ${dir}
            ${CMAKE_COMMAND} -E env ZEMBRIL=${CMAKE_BINARY_DIR} TMPDIR=${dir}
            $<TARGET_FILE:zembril> ${Z_OPTIONS} -B ${base} ${file}
    # The programs the driver runs on these roads.
    DEPENDS ${source} zembril zmblic tolk brame sorvex quon trov ${ZEMBRIL_BIN}/hoblin.c
    COMMENT "Compiling ${file} to C with the chain ${Z_OPTIONS}"
    VERBATIM)
endfunction()

# Test costs: tests/costs names the tests that run long, with their rough seconds. ctest -j starts
# the costliest first; the others keep the cost of a batch of quick cases.
function(zembril_read_costs)
  file(STRINGS ${CMAKE_SOURCE_DIR}/tests/costs lines REGEX "^[^#]")
  set(named)
  foreach(line ${lines})
    string(REGEX MATCH "^([^ ]+) +([0-9.]+)$" matched "${line}")
    if(NOT matched)
      message(FATAL_ERROR "tests/costs: cannot read '${line}'")
    endif()
    list(APPEND named ${CMAKE_MATCH_1})
    set(ZEMBRIL_COST_${CMAKE_MATCH_1} ${CMAKE_MATCH_2} PARENT_SCOPE)
  endforeach()
  set(ZEMBRIL_COSTLY_TESTS ${named} PARENT_SCOPE)
endfunction()

# Sets the COST of every test named in tests/costs; a name that is no test is a stale line.
function(zembril_apply_costs)
  foreach(name ${ZEMBRIL_COSTLY_TESTS})
    if(NOT TEST ${name})
      message(FATAL_ERROR "tests/costs names ${name}, which is no test")
    endif()
    set_tests_properties(${name} PROPERTIES COST ${ZEMBRIL_COST_${name}})
  endforeach()
endfunction()

# Golden cases: tests/<program>/<case>/cmd. One runner process takes a batch of a program's cases
# (golden/<program>/<n>), so starting Python costs once a batch, not once a case; the batches still
# run side by side under ctest -j. Cases are dealt out in turn, so that neighbours (often the heavy
# ones of one kind) land in different batches; a case named in tests/costs runs alone
# (golden/<program>/<case>) and starts early. The runner limits each case's time itself.
set(ZEMBRIL_GOLDEN_BATCH 8)  # golden cases a runner process takes at the most
function(zembril_golden_suites)
  file(GLOB cmds CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/*/cmd)
  set(suites)
  foreach(cmd ${cmds})
    get_filename_component(casedir ${cmd} DIRECTORY)
    get_filename_component(case ${casedir} NAME)
    get_filename_component(suitedir ${casedir} DIRECTORY)
    get_filename_component(suite ${suitedir} NAME)
    if(DEFINED ZEMBRIL_COST_golden/${suite}/${case})
      add_test(NAME golden/${suite}/${case}
        COMMAND ${ZEMBRIL_PYTHON} ${CMAKE_SOURCE_DIR}/tests/run-golden --build ${CMAKE_BINARY_DIR} ${casedir})
      set_tests_properties(golden/${suite}/${case} PROPERTIES TIMEOUT 3600)
      continue()
    endif()
    list(APPEND suites ${suite})
    list(APPEND cases_${suite} ${casedir})
  endforeach()
  list(REMOVE_DUPLICATES suites)
  foreach(suite ${suites})
    list(LENGTH cases_${suite} count)
    math(EXPR batches "(${count} + ${ZEMBRIL_GOLDEN_BATCH} - 1) / ${ZEMBRIL_GOLDEN_BATCH}")
    foreach(b RANGE 1 ${batches})
      set(batch_${b})
    endforeach()
    set(i 0)
    foreach(casedir ${cases_${suite}})
      math(EXPR b "${i} % ${batches} + 1")
      list(APPEND batch_${b} ${casedir})
      math(EXPR i "${i} + 1")
    endforeach()
    foreach(b RANGE 1 ${batches})
      add_test(NAME golden/${suite}/${b}
        COMMAND ${ZEMBRIL_PYTHON} ${CMAKE_SOURCE_DIR}/tests/run-golden
                --build ${CMAKE_BINARY_DIR} ${batch_${b}})
      set_tests_properties(golden/${suite}/${b} PROPERTIES TIMEOUT 3600 COST 5)
    endforeach()
  endforeach()
endfunction()

