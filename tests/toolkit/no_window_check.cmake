# Builds the graphical programs without the window (-DKOVA_WINDOW=OFF, as where SDL2 is not
# installed) in a tree of its own and runs them headless: kovaop draws the same picture as the
# build with the window, kovaip stores a model, and asking either for a window says that this
# build has none. Run by CTest with SOURCE, BUILD (the build with the window) and FOLDER set; the
# tree in FOLDER/build is kept, so that a later run builds only what changed.
file(REMOVE_RECURSE ${FOLDER}/run)
file(MAKE_DIRECTORY ${FOLDER}/run)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${FOLDER}/build -DKOVA_WINDOW=OFF
                        -DCMAKE_BUILD_TYPE=None
                RESULT_VARIABLE status OUTPUT_VARIABLE configured ERROR_VARIABLE configured)
if(NOT status EQUAL 0 OR NOT configured MATCHES "the graphical programs run headless only")
  message(FATAL_ERROR "configuring without the window failed: ${status}\n${configured}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${FOLDER}/build -j 4 --target kovaip kovaop
                RESULT_VARIABLE status OUTPUT_VARIABLE built ERROR_VARIABLE built)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building without the window failed: ${status}\n${built}")
endif()

# The same figure from both builds, byte for byte.
set(fixtures ${SOURCE}/tests/output/fixtures)
file(COPY ${fixtures}/PLATE6.MSH ${fixtures}/PLATE6.NVL DESTINATION ${FOLDER}/run)
file(WRITE ${FOLDER}/run/look.kvs "key F1\nkey F1\nsnapshot look.png\nkey F10\nkey F10\nline y\n")
foreach(build window none)
  set(program ${BUILD}/output/kovaop)
  if(build STREQUAL "none")
    set(program ${FOLDER}/build/output/kovaop)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env KOVA_SCRIPT=look.kvs ${program} plate6
                  WORKING_DIRECTORY ${FOLDER}/run RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "kovaop of the ${build} build ended with ${status}")
  endif()
  file(RENAME ${FOLDER}/run/look.png ${FOLDER}/run/look-${build}.png)
endforeach()
file(SHA256 ${FOLDER}/run/look-window.png with_window)
file(SHA256 ${FOLDER}/run/look-none.png without_window)
if(NOT with_window STREQUAL without_window)
  message(FATAL_ERROR "kovaop draws another picture without the window")
endif()

file(WRITE ${FOLDER}/run/store.kvs
     "key f4\nline DEMO\nkey f1\nkey f2\nline demo\nkey space\nkey space\nkey space\n"
     "key space\nkey space\nkey f7\nline y\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env KOVA_SCRIPT=store.kvs
                        ${FOLDER}/build/input/kovaip
                WORKING_DIRECTORY ${FOLDER}/run RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0 OR NOT EXISTS ${FOLDER}/run/DEMO.MOD)
  message(FATAL_ERROR "kovaip without the window did not store its model: ${status}")
endif()

foreach(program input/kovaip output/kovaop)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=KOVA_SCRIPT
                          ${FOLDER}/build/${program}
                  WORKING_DIRECTORY ${FOLDER}/run INPUT_FILE /dev/null
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 1 OR NOT errors MATCHES "^Graphics error: .*this build has no window")
    message(FATAL_ERROR "${program} without the window, asked for one: ${status}\n${errors}")
  endif()
endforeach()
