# Reading the layer tables (src/layers.txt, tests/layers.txt): a line a
# folder, "name: what it builds on", comments after '#'.

# relvanta_read_layers(<table> <prefix>): <prefix><name> is the list after
# each name, and <prefix>NAMES the names in the order of the table.
function(relvanta_read_layers table prefix)
  file(STRINGS ${table} lines REGEX "^[a-z/]+:")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  set(names)
  foreach(line ${lines})
    string(REGEX MATCH "^([a-z/]+):([^#]*)" _ "${line}")
    set(name ${CMAKE_MATCH_1})
    string(STRIP "${CMAKE_MATCH_2}" below)
    separate_arguments(below UNIX_COMMAND "${below}")
    set(${prefix}${name} ${below} PARENT_SCOPE)
    list(APPEND names ${name})
  endforeach()
  set(${prefix}NAMES ${names} PARENT_SCOPE)
endfunction()

# relvanta_reach(<out> <prefix> <name>...): the names given and all they
# build on, followed to the bottom of the table read with <prefix>.
function(relvanta_reach out prefix)
  set(reach)
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending name)
    if(NOT name IN_LIST reach)
      list(APPEND reach ${name})
      list(APPEND pending ${${prefix}${name}})
    endif()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()
