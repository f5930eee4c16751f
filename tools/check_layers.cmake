# Fails when a file of a lower layer includes a file of a higher one, or
# when a library without a window includes Qt.
#
#   cmake -DSOURCE_DIR=<folder holding model/, app/, ...> -P tools/check_layers.cmake
#
# Layers, lowest first; a file may include its own layer and those below.
set(layers model tourfile app compiler fonts photos bookmarks archive)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "give -DSOURCE_DIR=<the src folder>")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(faults "")
list(LENGTH layers count)
math(EXPR last "${count} - 1")
foreach(rank RANGE ${last})
  list(GET layers ${rank} layer)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" included "${line}")
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      if(included MATCHES "^Q[A-Za-z]*(/|$)")
        list(APPEND faults "${shown} includes Qt (${included}): ${layer} uses the standard library only")
        continue()
      endif()
      string(REGEX MATCH "^[a-z]+" top "${included}")
      list(FIND layers "${top}" includedRank)
      if(includedRank GREATER rank)
        list(APPEND faults "${shown} includes ${included}: ${layer} may not use ${top}")
      elseif(included MATCHES "^(ui|cli)/")
        list(APPEND faults "${shown} includes ${included}: ${layer} may not use the programs")
      endif()
    endforeach()
  endforeach()
endforeach()

# The document's unrecorded tour is for tests and tools that build a tour;
# nothing in the program changes the tour behind the edit history's back.
file(GLOB_RECURSE program_files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(file ${program_files})
  if(file MATCHES "/app/document/document\\.h$")
    continue()
  endif()
  file(STRINGS "${file}" uses REGEX "UnrecordedTour")
  if(uses)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
    list(APPEND faults "${shown} changes the tour outside the edit history (UnrecordedTour)")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  list(JOIN layers " < " order)
  message(FATAL_ERROR "Includes against the layers (${order}):\n  ${text}")
endif()
list(JOIN layers " < " order)
message(STATUS "Layers kept: ${order}")
