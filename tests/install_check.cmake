# Installs the build tree into a fresh prefix and checks that the programs, the examples and the
# manual land where GNUInstallDirs puts them. Run by CTest with BUILD, PREFIX, SOURCE and PROGRAMS
# (the program targets, separated by commas) set.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(expected share/kova/examples/PLATE.ANA share/kova/examples/TRUSS.ANA
    share/kova/examples/plate-figures.kvs share/kova/examples/hole.geo share/doc/kova/README.md)
string(REPLACE "," ";" programs "${PROGRAMS}")
foreach(program ${programs})
  list(APPEND expected bin/${program})
endforeach()
if(EXISTS ${SOURCE}/docs/manual.md)
  # The manual's hand-written example stands with the others, the scripts of its figures
  # beside the figures.
  list(APPEND expected share/doc/kova/manual.md share/kova/examples/CANTILEVER.ANA
       share/doc/kova/figures/figures.list)
  if(EXISTS ${PREFIX}/share/doc/kova/CANTILEVER.ANA)
    message(FATAL_ERROR "CANTILEVER.ANA installed with the manual instead of the examples")
  endif()
  file(GLOB figures RELATIVE ${SOURCE}/docs/figures ${SOURCE}/docs/figures/*.png
       ${SOURCE}/docs/figures/*.kvs)
  foreach(figure ${figures})
    list(APPEND expected share/doc/kova/figures/${figure})
  endforeach()
endif()
foreach(path ${expected})
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "missing after install: ${path}")
  endif()
endforeach()
# The installed programs run from where they are.
list(FIND programs kovainp kovainp_at)
if(NOT kovainp_at EQUAL -1)
  execute_process(COMMAND ${PREFIX}/bin/kovainp --version OUTPUT_VARIABLE version
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT version MATCHES "^kovainp ")
    message(FATAL_ERROR "installed kovainp --version: ${status} ${version}")
  endif()
endif()
execute_process(COMMAND ${PREFIX}/bin/kovaop --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "^kovaop ")
  message(FATAL_ERROR "installed kovaop --version: ${status} ${version}")
endif()
list(FIND programs kovamsh kovamsh_at)
if(NOT kovamsh_at EQUAL -1)
  execute_process(COMMAND ${PREFIX}/bin/kovamsh --version OUTPUT_VARIABLE version
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT version MATCHES "^kovamsh ")
    message(FATAL_ERROR "installed kovamsh --version: ${status} ${version}")
  endif()
endif()
