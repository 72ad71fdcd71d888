# Tests of the whole chain: the installed layout, and reactions of compiled programs on each road.

# A test that exits with 77 is reported as skipped: its road's programs are not all built yet.
function(zembril_chain_suites)
  # The build installed into a scratch prefix, in three parts that each install it themselves: the
  # chain run from the tree, the demo's reactions through it, the tree moved. cmake --install of one
  # build tree at a time (it writes the build's install manifest).
  foreach(part tree roads moved)
    add_test(NAME install/prefix/${part}
      COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/check-install
              ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_GENERATOR} ${part})
    set_tests_properties(install/prefix/${part} PROPERTIES RESOURCE_LOCK install-check TIMEOUT 600)
  endforeach()
  # The README's install lines as a new user types them: a Release build of the chain alone with the
  # default generator in a fresh folder, installed (install/readme/build); then the installed tree
  # moved and used (install/readme/use). The build takes minutes, so it starts first.
  add_test(NAME install/readme/build
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/readme-install ${CMAKE_SOURCE_DIR}
            ${CMAKE_BINARY_DIR}/install-readme build)
  # It runs the README's build line, eight jobs (or ZEMBRIL_JOBS): it runs alone, first, so that its
  # jobs have the processors they ask for instead of sharing them with as many tests (a second whole
  # compile beside the tests was what made it slow).
  set_tests_properties(install/readme/build PROPERTIES TIMEOUT 1800 COST 100000 RUN_SERIAL TRUE
    FIXTURES_SETUP readme-install)
  add_test(NAME install/readme/use
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/readme-install ${CMAKE_SOURCE_DIR}
            ${CMAKE_BINARY_DIR}/install-readme use)
  set_tests_properties(install/readme/use PROPERTIES FIXTURES_REQUIRED readme-install)

  # Sanitizer builds cannot run under a limit of address space.
  if(NOT ZEMBRIL_SANITIZE)
    add_test(NAME chain/out-of-memory
      COMMAND sh ${CMAKE_SOURCE_DIR}/tests/out-of-memory/check ${CMAKE_BINARY_DIR})
    set_tests_properties(chain/out-of-memory PROPERTIES TIMEOUT 600)
  endif()

  # End-to-end cases: tests/e2e/<case>/ with sources, reactions and optional user.h; the demo too.
  set(runner ${CMAKE_SOURCE_DIR}/tests/e2e/run-case)
  file(GLOB reactions CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*/reactions)
  list(APPEND reactions ${CMAKE_SOURCE_DIR}/examples/demo/reactions)
  # A case whose folder holds a file "roads" runs on the roads it lists only (a statically cyclic
  # program, which the equations road refuses), and stays out of the simulation checks below. A file
  # "more-roads" adds the road variants it lists to the usual roads, the other checks staying.
  set(cases)
  set(all_cases)
  foreach(file ${reactions})
    get_filename_component(casedir ${file} DIRECTORY)
    get_filename_component(case ${casedir} NAME)
    list(APPEND all_cases ${casedir})
    set(case_roads equations equations-seq automaton automaton-dags automaton-nocache automaton-keepalltests
      automaton-inline net causal)
    if(EXISTS ${casedir}/roads)
      file(STRINGS ${casedir}/roads case_roads)
    else()
      list(APPEND cases ${casedir})
      if(EXISTS ${casedir}/more-roads)
        file(STRINGS ${casedir}/more-roads more_roads)
        list(APPEND case_roads ${more_roads})
      endif()
    endif()
    foreach(road ${case_roads})
      add_test(NAME e2e/${road}/${case}
        COMMAND ${ZEMBRIL_PYTHON} ${runner} --build ${CMAKE_BINARY_DIR} --road ${road} ${casedir})
      set_tests_properties(e2e/${road}/${case} PROPERTIES SKIP_RETURN_CODE 77)
    endforeach()
  endforeach()
  add_test(NAME e2e/sources
    COMMAND ${ZEMBRIL_PYTHON} ${runner} --build ${CMAKE_BINARY_DIR} --check-sources ${all_cases})
  # Simulation code of every case compiles and its module table reads back through the layout header,
  # on the equations road and on the automaton road.
  foreach(casedir ${cases})
    get_filename_component(case ${casedir} NAME)
    add_test(NAME e2e/simul/${case}
      COMMAND ${ZEMBRIL_PYTHON} ${CMAKE_SOURCE_DIR}/tests/e2e/simul-compile --build ${CMAKE_BINARY_DIR} ${casedir})
    add_test(NAME e2e/simul-automaton/${case}
      COMMAND ${ZEMBRIL_PYTHON} ${CMAKE_SOURCE_DIR}/tests/e2e/simul-compile --build ${CMAKE_BINARY_DIR}
              --road automaton ${casedir})
  endforeach()

  # Every road's C of every case, under every option of its code producer, compiles with
  # -Wall -Wextra -Werror (-std=c89 for -noansi), included by a main program and alone (-std=c99
  # for ANSI C, with -pedantic); the heater example too. One test a road and case
  # (e2e/c-warnings/<road>/<case>), on the roads the case runs on (automaton-dags with automaton).
  # The shapes of tests/e2e/c-warnings-shapes (no registers, no outputs, declarations nothing
  # uses) go through every variant of the automaton and causal roads as well.
  function(zembril_c_warnings_test road casedir)
    get_filename_component(case ${casedir} NAME)
    add_test(NAME e2e/c-warnings/${road}/${case}
      COMMAND ${ZEMBRIL_PYTHON} ${CMAKE_SOURCE_DIR}/tests/e2e/c-warnings --build ${CMAKE_BINARY_DIR}
              --road ${road} ${casedir})
    set_tests_properties(e2e/c-warnings/${road}/${case} PROPERTIES SKIP_RETURN_CODE 77)
  endfunction()
  file(GLOB shapes CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/e2e/c-warnings-shapes/*)
  foreach(casedir ${shapes})
    get_filename_component(case ${casedir} NAME)
    foreach(road equations automaton automaton-dags automaton-nocache automaton-keepalltests net causal
                 causal-no_inc causal-cofactor causal-o1 causal-o2 causal-bdds causal-local)
      zembril_c_warnings_test(${road} ${casedir})
    endforeach()
  endforeach()
  foreach(casedir ${all_cases} ${CMAKE_SOURCE_DIR}/examples/heater)
    get_filename_component(case ${casedir} NAME)
    set(warning_roads equations automaton automaton-dags net causal)
    if(EXISTS ${casedir}/roads)
      file(STRINGS ${casedir}/roads listed)
      set(kept)
      foreach(road ${warning_roads})
        if(road IN_LIST listed OR (road STREQUAL "automaton-dags" AND "automaton" IN_LIST listed))
          list(APPEND kept ${road})
        endif()
      endforeach()
      set(warning_roads ${kept})
    endif()
    foreach(road ${warning_roads})
      zembril_c_warnings_test(${road} ${casedir})
    endforeach()
  endforeach()

  # The same reactions through the text simulator: every case's simulation C linked with the text
  # entry, on the equations and automaton roads; one test a case and road (e2e-tsim/<road>/<case>).
  set(tsim_flags "")
  if(ZEMBRIL_SANITIZE)
    set(tsim_flags "-fsanitize=address,undefined")
  endif()
  foreach(road equations automaton)
    foreach(casedir ${cases})
      get_filename_component(case ${casedir} NAME)
      add_test(NAME e2e-tsim/${road}/${case}
        COMMAND ${ZEMBRIL_PYTHON} ${CMAKE_SOURCE_DIR}/tests/e2e/tsim-reactions --build ${CMAKE_BINARY_DIR}
                --cc ${CMAKE_C_COMPILER} --cflags=${tsim_flags} --road ${road} ${casedir})
      set_tests_properties(e2e-tsim/${road}/${case} PROPERTIES SKIP_RETURN_CODE 77
        ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0")
    endforeach()
  endforeach()

  # The blif round trip in simulation mode (blesk -soft, berkeley-abc, fimbo, sscc -simul) through the
  # text simulator, against the program's own simulation C, on the example programs: eight programs a
  # test (e2e/blif-round-trip-simul/<n>).
  file(GLOB example_programs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/corpus/*.zmbl)
  set(group)
  set(group_number 0)
  list(LENGTH example_programs left)
  foreach(program ${example_programs})
    list(APPEND group ${program})
    math(EXPR left "${left} - 1")
    list(LENGTH group size)
    if(size EQUAL 8 OR left EQUAL 0)
      math(EXPR group_number "${group_number} + 1")
      add_test(NAME e2e/blif-round-trip-simul/${group_number}
        COMMAND ${ZEMBRIL_PYTHON} ${CMAKE_SOURCE_DIR}/tests/e2e/blif-round-trip-simul --build ${CMAKE_BINARY_DIR}
                --cc ${CMAKE_C_COMPILER} --cflags=${tsim_flags} ${group})
      set_tests_properties(e2e/blif-round-trip-simul/${group_number} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600
        ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0")
      set(group)
    endif()
  endforeach()

  # The examples of the language guide, each compiled and run with the reactions the guide shows: on
  # the default road, on the reference road (-brame:-parano, which answers apart from brame's default
  # translation) and on the automaton road; each road's examples in four shares run side by side.
  foreach(road equations equations-parano automaton)
    foreach(part 1 2 3 4)
      add_test(NAME guide/${road}/${part}
        COMMAND ${ZEMBRIL_PYTHON} ${CMAKE_SOURCE_DIR}/tests/guide/check-guide --build ${CMAKE_BINARY_DIR}
                --road ${road} --part ${part}/4 "--cc=${CMAKE_C_COMPILER} ${tsim_flags}"
                ${CMAKE_SOURCE_DIR}/LANGUAGE.md)
      set_tests_properties(guide/${road}/${part} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
    endforeach()
  endforeach()

  # Differential testing: a fixed-seed batch of random programs; bench/differential runs more.
  set(differential ${CMAKE_SOURCE_DIR}/tests/diff/differential)
  add_test(NAME diff/sources
    COMMAND ${ZEMBRIL_PYTHON} ${differential} --build ${CMAKE_BINARY_DIR} --check-sources
            --seed 1 --count 50)
  # Tests of <per_part> programs each, seeds from <first_seed> on, which ctest -j runs side by side;
  # the arguments after the count go to the differential run.
  function(zembril_differential_tests name parts per_part first_seed)
    foreach(part RANGE 1 ${parts})
      math(EXPR first "(${part} - 1) * ${per_part} + ${first_seed}")
      add_test(NAME diff/${name}/${part}
        COMMAND ${ZEMBRIL_PYTHON} ${differential} --build ${CMAKE_BINARY_DIR} --seed ${first} --count ${per_part} ${ARGN})
      set_tests_properties(diff/${name}/${part} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
    endforeach()
  endfunction()
  # Every test also runs each program on the reference road (the equation road with -brame:-parano,
  # which builds each parallel apart) and compares every road with it.
  # The 50 programs (seeds 1 to 50): each program goes through every road, compiled and run under the
  # sanitizers; one program a test, as the reference road makes each a quarter longer.
  zembril_differential_tests(batch 50 1 1)
  # The rewrites that must change no reaction (the pre shift, the submodule inlined, counted awaits
  # unrolled, dead code), each program and its rewrites on two roads (the program alone on the
  # reference): six programs.
  zembril_differential_tests(rewrites 3 2 51 --roads equations,automaton --rewrites all)
  # The documented options that must change no reaction, each a road of its own (brame's, sorvex's,
  # trov's, the analyser's, -single and the code producers'), against the reference road: four
  # programs, one a test. Then the options that reorder or rewrite what a program computes, each with
  # every rewrite: two programs, one a test.
  zembril_differential_tests(options 4 1 61 --roads equations,options)
  # One program on some forty roads, each compiled and run under the sanitizers, is four minutes of
  # one processor there on a quiet machine: the limit holds four times that.
  foreach(part 1 2 3 4)
    set_tests_properties(diff/options/${part} PROPERTIES TIMEOUT 1000)
  endforeach()
  # The C of random programs that call a user function and procedure and read the sensor twice in
  # one expression compiles with -Wall -Wextra -Werror on the four roads, each program under one
  # option set of each producer, the next program under the next: four tests of four programs
  # (bench/c-warnings-random runs hundreds under every option set). Random programs often hold
  # actions that no equation or state of inline C expands.
  foreach(part 1 2 3 4)
    math(EXPR first "(${part} - 1) * 4 + 1")
    add_test(NAME diff/c-warnings-random/${part}
      COMMAND ${ZEMBRIL_PYTHON} ${CMAKE_SOURCE_DIR}/tests/diff/c-warnings-random --build ${CMAKE_BINARY_DIR}
              --seed ${first} --count 4)
    set_tests_properties(diff/c-warnings-random/${part} PROPERTIES TIMEOUT 900)
  endforeach()
  zembril_differential_tests(option-rewrites 2 1 71 --rewrites all
    --roads equations-seq,equations-verify,net-verify,causal-verify,automaton-verify,automaton-noinputsort,causal-single-o2)

  # Damaged lc, sc, sc8, ssc and oc files through every reader of their kind, each share of a fixed
  # sample a test that ctest -j runs beside the others (bench/readers-mutation runs every damage).
  # Under the sanitizers (seed 1) shares of sixty to a hundred files: a run of a reader is about a
  # fifth of a second of one processor there, four runs a file at most, some nine minutes of
  # processor in all. Then a larger sample of another seed (2,000 files) through the Release build
  # that install/readme/build makes with the README's lines: the same verdicts at a fraction of the
  # cost, some six minutes of processor beside the other tests.
  set(sanitized_shares lc:180:2 sc:180:3 sc8:100:1 ssc:180:3 oc:100:1)
  set(release_shares lc:500:1 sc:500:2 sc8:250:1 ssc:500:1 oc:250:1)
  foreach(set sanitized release)
    if(set STREQUAL "release")
      set(prefix readers-mutation/release)
      set(build ${CMAKE_BINARY_DIR}/install-readme/build-install)
      set(seed 2)
    else()
      set(prefix readers-mutation)
      set(build ${CMAKE_BINARY_DIR})
      set(seed 1)
    endif()
    foreach(share ${${set}_shares})
      string(REPLACE ":" ";" share ${share})
      list(GET share 0 kind)
      list(GET share 1 sample)
      list(GET share 2 shards)
      foreach(shard RANGE 1 ${shards})
        add_test(NAME ${prefix}/${kind}/${shard}
          COMMAND ${ZEMBRIL_PYTHON} ${CMAKE_SOURCE_DIR}/tests/readers-mutation/readers-mutation
                  --build ${build} --kinds ${kind} --sample ${sample} --seed ${seed} --shard ${shard}/${shards}
                  --known ${CMAKE_SOURCE_DIR}/tests/readers-mutation/known-open)
        set_tests_properties(${prefix}/${kind}/${shard} PROPERTIES TIMEOUT 900 COST 100)
        if(set STREQUAL "release")
          set_tests_properties(${prefix}/${kind}/${shard} PROPERTIES FIXTURES_REQUIRED readme-install)
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
