# The fuzzing harnesses, one per reader: the program's own main, renamed, runs on each input in a
# child process (fuzz/run_child.h). Every build replays the stored inputs of fuzz/corpus/<name>
# through the same entry function (ctest fuzz/<name>); with ZEMBRIL_FUZZ, fuzz/ adds the libFuzzer
# programs fuzz-<name>.

# zembril_fuzz_harness(<name> SOURCES <main and its private files> LIBS <libraries>)
function(zembril_fuzz_harness name)
  cmake_parse_arguments(H "" "" "SOURCES;LIBS" ${ARGN})
  foreach(lib ${H_LIBS})
    if(NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  add_library(fuzz_${name}_program OBJECT ${H_SOURCES})
  target_compile_definitions(fuzz_${name}_program PRIVATE main=${name}_main)
  target_link_libraries(fuzz_${name}_program PUBLIC ${H_LIBS})

  add_executable(${name}-replay ${CMAKE_SOURCE_DIR}/fuzz/replay.cpp ${CMAKE_SOURCE_DIR}/fuzz/run_child.cpp
                 ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp)
  target_include_directories(${name}-replay PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}-replay PRIVATE fuzz_${name}_program)
  target_link_options(${name}-replay PRIVATE -Wl,--wrap=exit)
  set_target_properties(${name}-replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME fuzz/${name} COMMAND ${name}-replay ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  set_property(GLOBAL APPEND PROPERTY ZEMBRIL_FUZZ_HARNESSES ${name})
endfunction()

zembril_fuzz_harness(zmblic SOURCES ${CMAKE_SOURCE_DIR}/front/main.cpp ${CMAKE_SOURCE_DIR}/front/hooks.cpp LIBS front_core tolk_common tessil)
zembril_fuzz_harness(tolk SOURCES ${CMAKE_SOURCE_DIR}/tolk/main.cpp ${CMAKE_SOURCE_DIR}/tolk/hooks.cpp LIBS tolk_core tolk_common tessil)
zembril_fuzz_harness(brame SOURCES ${CMAKE_SOURCE_DIR}/brame/main.cpp ${CMAKE_SOURCE_DIR}/brame/options.cpp
                     ${CMAKE_SOURCE_DIR}/brame/settings.cpp ${CMAKE_SOURCE_DIR}/brame/hooks.cpp LIBS brame_reader)
zembril_fuzz_harness(sorvex SOURCES ${CMAKE_SOURCE_DIR}/sorter/main.cpp ${CMAKE_SOURCE_DIR}/sorter/hooks.cpp LIBS sorter_core)
