# The order of the layers, checked on every include of the program's sources:
#   model < persistence < cli, pages < ui
#   within ui: platform < common < the window folders
# and the core (model, persistence, cli) and pages free of Qt. Fails with one line per
# include that breaks the order.
#   cmake -DWURZEL=<source folder> -P scripts/check-layers.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT WURZEL)
  get_filename_component(WURZEL "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# The layer a path below the source folder belongs to ("" outside the program).
function(schicht_von pfad ergebnis)
  set(s "")
  if(pfad MATCHES "^(model|persistence|cli|pages)/")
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
set(erlaubt_model model)
set(erlaubt_persistence model persistence)
set(erlaubt_cli model persistence cli)
set(erlaubt_pages model persistence pages)
set(erlaubt_ui-platform model persistence pages ui-platform)
set(erlaubt_ui-common model persistence pages ui-platform ui-common)
set(erlaubt_ui-fenster model persistence pages ui-platform ui-common ui-fenster)

set(fehler "")
file(GLOB_RECURSE quellen RELATIVE "${WURZEL}"
  "${WURZEL}/model/*" "${WURZEL}/persistence/*" "${WURZEL}/cli/*" "${WURZEL}/pages/*"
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
  file(STRINGS "${WURZEL}/${datei}" zeilen REGEX "^[ \t]*#[ \t]*include")
  foreach(zeile IN LISTS zeilen)
    if(zeile MATCHES "<(Q[A-Za-z]*)[/>]" AND schicht MATCHES "^(model|persistence|cli|pages)$")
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
