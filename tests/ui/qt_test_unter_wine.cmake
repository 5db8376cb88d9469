# Runs a Qt Test program of the Windows build under wine: the platform on its
# command line (wine hands it no QT_* variable), its log through a file (its
# standard output does not reach a pipe under wine), printed here for CTest.
#   cmake -DEMULATOR=... -DPROGRAMM=... -DLOG=... -P qt_test_unter_wine.cmake
file(REMOVE "${LOG}")
# (A program without widgets takes no platform.)
if(NOT OHNE_FENSTER)
  set(plattform -platform offscreen)
endif()
execute_process(COMMAND "${EMULATOR}" "${PROGRAMM}" ${plattform} -o "${LOG},txt"
  RESULT_VARIABLE ergebnis)
if(EXISTS "${LOG}")
  file(READ "${LOG}" text)
  message("${text}")
endif()
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "${PROGRAMM}: ${ergebnis}")
endif()
