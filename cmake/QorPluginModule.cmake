# Links a deliverable's module the way hosts load it: only the entry points
# of its version script are exported, every symbol is resolved at link time,
# and the file takes the deliverable's name inside its folder. Sanitized
# modules take their runtime from the host executable, so they may leave
# symbols open.
function(qor_plugin_module target)
  cmake_parse_arguments(MODULE "" "VERSION_SCRIPT;OUTPUT_NAME;SUFFIX;DIRECTORY" "" ${ARGN})
  target_link_options(${target} PRIVATE -Wl,--version-script=${MODULE_VERSION_SCRIPT})
  if(NOT QOR_SANITIZE AND NOT QOR_SANITIZE_THREAD)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME "${MODULE_OUTPUT_NAME}"
    SUFFIX "${MODULE_SUFFIX}"
    LIBRARY_OUTPUT_DIRECTORY "${MODULE_DIRECTORY}"
    LINK_DEPENDS ${MODULE_VERSION_SCRIPT})
endfunction()
