# The fuzzing harnesses, one per reader: the program's own main, renamed, runs on each input in a
# child process (fuzz/run_child.h). Every build replays the stored inputs of fuzz/corpus/<name>
# through the same entry function (ctest fuzz/<name>); with ZEMBRIL_FUZZ, fuzz/ adds the libFuzzer
# programs fuzz-<name>.

# zembril_fuzz_harness(<name> [LEAK_CHECKED | EXIT_CHECKED] [PROGRAM <program>]
#                      SOURCES <main and its private files> LIBS <libraries>)
# The entry fuzz/<name>.cpp runs <program>_main (default: <name>_main). Several entries may share one
# program: the first names its SOURCES and LIBS, the others only PROGRAM. LEAK_CHECKED: the program
# loses no block, and the replay under the sanitizers checks each child's end for leaks.
# EXIT_CHECKED: the same, and the replay checks again once the exit has run the destructors of the
# static objects, as the end of an ordinary run does (fuzz/run_child.cpp).
function(zembril_fuzz_harness name)
  cmake_parse_arguments(H "LEAK_CHECKED;EXIT_CHECKED" "PROGRAM" "SOURCES;LIBS" ${ARGN})
  if(H_EXIT_CHECKED)
    set(H_LEAK_CHECKED TRUE)
  endif()
  if(NOT H_PROGRAM)
    set(H_PROGRAM ${name})
  endif()
  foreach(lib ${H_LIBS})
    if(NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  if(NOT TARGET fuzz_${H_PROGRAM}_program)
    if(NOT H_SOURCES)
      return()
    endif()
    add_library(fuzz_${H_PROGRAM}_program OBJECT ${H_SOURCES})
    target_compile_definitions(fuzz_${H_PROGRAM}_program PRIVATE main=${H_PROGRAM}_main)
    target_link_libraries(fuzz_${H_PROGRAM}_program PUBLIC ${H_LIBS})
  endif()

  add_executable(${name}-replay ${CMAKE_SOURCE_DIR}/fuzz/replay.cpp ${CMAKE_SOURCE_DIR}/fuzz/run_child.cpp
                 ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp)
  target_include_directories(${name}-replay PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}-replay PRIVATE fuzz_${H_PROGRAM}_program)
  target_link_options(${name}-replay PRIVATE -Wl,--wrap=exit)
  if(H_EXIT_CHECKED)
    target_compile_definitions(${name}-replay PRIVATE ZEMBRIL_FUZZ_EXIT_CHECKED)
  endif()
  set_target_properties(${name}-replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME fuzz/${name} COMMAND ${name}-replay ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  if(H_LEAK_CHECKED)
    set_tests_properties(fuzz/${name} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0")
  endif()
  set_property(GLOBAL APPEND PROPERTY ZEMBRIL_FUZZ_HARNESSES ${name})
  set_property(GLOBAL PROPERTY ZEMBRIL_FUZZ_PROGRAM_${name} ${H_PROGRAM})
endfunction()

zembril_fuzz_harness(zmblic LEAK_CHECKED SOURCES ${CMAKE_SOURCE_DIR}/front/main.cpp ${CMAKE_SOURCE_DIR}/front/hooks.cpp LIBS front_core tolk_common tessil)
zembril_fuzz_harness(tolk LEAK_CHECKED SOURCES ${CMAKE_SOURCE_DIR}/tolk/main.cpp ${CMAKE_SOURCE_DIR}/tolk/hooks.cpp LIBS tolk_core tolk_common tessil)
zembril_fuzz_harness(brame LEAK_CHECKED SOURCES ${CMAKE_SOURCE_DIR}/brame/main.cpp ${CMAKE_SOURCE_DIR}/brame/options.cpp
                     ${CMAKE_SOURCE_DIR}/brame/settings.cpp ${CMAKE_SOURCE_DIR}/brame/hooks.cpp LIBS brame_reader)
zembril_fuzz_harness(sorvex LEAK_CHECKED SOURCES ${CMAKE_SOURCE_DIR}/sorter/main.cpp ${CMAKE_SOURCE_DIR}/sorter/hooks.cpp LIBS sorter_core)
zembril_fuzz_harness(vetch SOURCES ${CMAKE_SOURCE_DIR}/causality/main.cpp ${CMAKE_SOURCE_DIR}/causality/hooks.cpp LIBS vetch_core)
# tolk once more, binding what it reads.
zembril_fuzz_harness(tolkbind LEAK_CHECKED PROGRAM tolk)
# The object-code reader of common/, through quon in its three personalities (oc, sc, ssc).
zembril_fuzz_harness(occ LEAK_CHECKED PROGRAM quon SOURCES ${CMAKE_SOURCE_DIR}/quon/main.cpp ${CMAKE_SOURCE_DIR}/common/producer_hooks.cpp
                     LIBS quon_core)
zembril_fuzz_harness(scc LEAK_CHECKED PROGRAM quon)
zembril_fuzz_harness(sscc LEAK_CHECKED PROGRAM quon)
zembril_fuzz_harness(trov EXIT_CHECKED SOURCES ${CMAKE_SOURCE_DIR}/automaton/main.cpp ${CMAKE_SOURCE_DIR}/automaton/hooks.cpp
                     ${CMAKE_SOURCE_DIR}/automaton/translate.cpp LIBS trov_engine trov_model)
# blesk's own ssc reader, in soft mode and outside it.
zembril_fuzz_harness(blesk SOURCES ${CMAKE_SOURCE_DIR}/blesk/main.cpp ${CMAKE_SOURCE_DIR}/blesk/hooks.cpp
                     LIBS blesk_core)
zembril_fuzz_harness(bleskpure PROGRAM blesk)

# fimbo's two readers: the control table (with an empty netlist after it) and the netlist (after a
# fixed control table).
zembril_fuzz_harness(fimbo_ctbl PROGRAM fimbo SOURCES ${CMAKE_SOURCE_DIR}/fimbo/main.cpp ${CMAKE_SOURCE_DIR}/fimbo/hooks.cpp
                     LIBS fimbo_core)
zembril_fuzz_harness(fimbo_blif PROGRAM fimbo)
if(TARGET fimbo_blif-replay)
  target_compile_definitions(fimbo_blif-replay PRIVATE FIMBO_TABLE="${CMAKE_SOURCE_DIR}/fuzz/fimbo_blif.ctbl")
  # fimbo keeps its model to the end of the run and leaves it to the exit, errors included.
  set_tests_properties(fuzz/fimbo_ctbl fuzz/fimbo_blif PROPERTIES
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0")
endif()

# The verifier's netlist reading, the load prewl makes; the kit keeps its tables to the exit.
zembril_fuzz_harness(ovix_blif SOURCES ${CMAKE_SOURCE_DIR}/ovix/hooks.cpp LIBS ovix_core)
if(TARGET ovix_blif-replay)
  set_tests_properties(fuzz/ovix_blif PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0")
endif()

# The text simulator's command files, read by the simulator of the text simulator's test module.
if(TARGET kiv_text)
  zembril_c(${CMAKE_BINARY_DIR}/fuzz/textsim ${CMAKE_SOURCE_DIR}/kiv/tests/tsim/M.zmbl M OPTIONS -simul)
  set_source_files_properties(${CMAKE_BINARY_DIR}/fuzz/textsim/M.c PROPERTIES COMPILE_OPTIONS "-w")
  zembril_fuzz_harness(textsim SOURCES ${CMAKE_SOURCE_DIR}/kiv/text_main.c ${CMAKE_BINARY_DIR}/fuzz/textsim/M.c
                       LIBS kiv_text)
endif()

# The children's leak check itself: a lost block must be reported (also one lost by a static
# object's destructor), a held or freed one must not.
if(ZEMBRIL_SANITIZE OR ZEMBRIL_FUZZ)
  add_executable(leak_check-replay ${CMAKE_SOURCE_DIR}/fuzz/replay.cpp ${CMAKE_SOURCE_DIR}/fuzz/run_child.cpp
                 ${CMAKE_SOURCE_DIR}/fuzz/leak_check.cpp)
  target_include_directories(leak_check-replay PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_options(leak_check-replay PRIVATE -Wl,--wrap=exit)
  target_compile_definitions(leak_check-replay PRIVATE ZEMBRIL_FUZZ_EXIT_CHECKED)
  set_target_properties(leak_check-replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  # The replay ends by the signal of the fault it found: the shell turns that into an output to match.
  foreach(case lose drop hold frame free)
    add_test(NAME fuzz/leak-check/${case} COMMAND sh -c "\"$0\" \"$1\" 2>&1 || echo replay failed"
             $<TARGET_FILE:leak_check-replay> ${CMAKE_SOURCE_DIR}/fuzz/leak-check/${case})
    set_tests_properties(fuzz/leak-check/${case} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0")
  endforeach()
  set_tests_properties(fuzz/leak-check/lose fuzz/leak-check/drop PROPERTIES
                       PASS_REGULAR_EXPRESSION "==fuzz== the program lost memory it had allocated")
  set_tests_properties(fuzz/leak-check/hold fuzz/leak-check/frame fuzz/leak-check/free PROPERTIES
                       PASS_REGULAR_EXPRESSION "1 inputs replayed" FAIL_REGULAR_EXPRESSION "replay failed")
endif()
