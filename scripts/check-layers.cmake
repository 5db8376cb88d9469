# The order of the layers, checked on every include of the program's sources:
#   os < model < persistence < cli, pages < ui
#   within ui: platform < common < the window folders
# the core (os, model, persistence, cli) and pages free of Qt, and no test of the
# system (_WIN32) outside os, the one layer that knows which system it runs on.
# Fails with one line per include or test that breaks the rules.
#   cmake -DWURZEL=<source folder> -P scripts/check-layers.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT WURZEL)
  get_filename_component(WURZEL "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# The layer a path below the source folder belongs to ("" outside the program).
function(schicht_von pfad ergebnis)
  set(s "")
  if(pfad MATCHES "^(os|model|persistence|cli|pages)/")
    set(s "${CMAKE_MATCH_1}")
  elseif(pfad MATCHES "^ui/platform/")
    set(s "ui-platform")
  elseif(pfad MATCHES "^ui/common/")
    set(s "ui-common")
  elseif(pfad MATCHES "^ui/[^/]+/")
    set(s "ui-fenster")
  endif()
  set(${ergebnis} "${s}" PARENT_SCOPE)
endfunction()

# What each layer may include.
set(erlaubt_os os)
set(erlaubt_model os model)
set(erlaubt_persistence os model persistence)
set(erlaubt_cli os model persistence cli)
set(erlaubt_pages os model persistence pages)
set(erlaubt_ui-platform os model persistence pages ui-platform)
set(erlaubt_ui-common os model persistence pages ui-platform ui-common)
set(erlaubt_ui-fenster os model persistence pages ui-platform ui-common ui-fenster)

set(fehler "")
file(GLOB_RECURSE quellen RELATIVE "${WURZEL}"
  "${WURZEL}/os/*" "${WURZEL}/model/*" "${WURZEL}/persistence/*" "${WURZEL}/cli/*" "${WURZEL}/pages/*"
  "${WURZEL}/ui/*")
list(FILTER quellen INCLUDE REGEX "\\.(h|hpp|cpp)$")
if(NOT quellen)
  message(FATAL_ERROR "no sources below ${WURZEL}")
endif()

foreach(datei IN LISTS quellen)
  schicht_von("${datei}" schicht)
  if(NOT schicht)
    continue()
  endif()
  get_filename_component(ordner "${datei}" DIRECTORY)
  if(NOT schicht STREQUAL "os")
    file(STRINGS "${WURZEL}/${datei}" system REGEX "_WIN32")
    foreach(zeile IN LISTS system)
      string(APPEND fehler "${datei}: a test of the system outside os/: ${zeile}\n")
    endforeach()
  endif()
  file(STRINGS "${WURZEL}/${datei}" zeilen REGEX "^[ \t]*#[ \t]*include")
  foreach(zeile IN LISTS zeilen)
    if(zeile MATCHES "<(Q[A-Za-z]*)[/>]" AND schicht MATCHES "^(os|model|persistence|cli|pages)$")
      string(APPEND fehler "${datei}: Qt in the core: ${zeile}\n")
      continue()
    endif()
    if(NOT zeile MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(ziel "${CMAKE_MATCH_1}")
    # A name of the same folder, or a path from the source folder.
    if(EXISTS "${WURZEL}/${ordner}/${ziel}")
      get_filename_component(ziel "${WURZEL}/${ordner}/${ziel}" ABSOLUTE)
      file(RELATIVE_PATH ziel "${WURZEL}" "${ziel}")
    endif()
    schicht_von("${ziel}" zielschicht)
    if(zielschicht AND NOT zielschicht IN_LIST erlaubt_${schicht})
      string(APPEND fehler "${datei} (${schicht}) includes ${ziel} (${zielschicht})\n")
    endif()
  endforeach()
endforeach()

if(fehler)
  message(FATAL_ERROR "Includes against the layer order:\n${fehler}")
endif()
list(LENGTH quellen n)
message(STATUS "layer order kept in ${n} files")
