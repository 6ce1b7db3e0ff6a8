# libFuzzer steers only by code built with its coverage counters, so a fuzz
# target links fuzz twins of the libraries it drives: each twin is the same
# library (sources, include folders, definitions, options, link items) built
# with the counters, and it links the twins of the project's libraries below
# it, so the whole chain from the harness down is seen. Only the fuzz tree
# makes twins; the libraries the deliverables and the other tests link stay
# as they are.

# Left as they are: third-party sources (their per-file options live in their
# own folder) and image data with no branches to steer by.
set(QOR_FUZZ_TWIN_SKIP qor_vst3sdk qor_resources)

# The twin of a link item or object list, or the item unchanged when it is
# not a library of ours with code in it.
function(qor_fuzz_twin_item item out)
  set(name "${item}")
  set(wrap_begin "")
  set(wrap_end "")
  if(item MATCHES "^\\$<(LINK_ONLY|TARGET_OBJECTS):([^<>$]+)>$")
    set(name "${CMAKE_MATCH_2}")
    set(wrap_begin "$<${CMAKE_MATCH_1}:")
    set(wrap_end ">")
  endif()
  set(${out} "${item}" PARENT_SCOPE)
  if(NOT name MATCHES "^[A-Za-z0-9_]+$" OR NOT TARGET ${name} OR name IN_LIST QOR_FUZZ_TWIN_SKIP)
    return()
  endif()
  get_target_property(imported ${name} IMPORTED)
  get_target_property(type ${name} TYPE)
  if(imported OR NOT type MATCHES "^(STATIC|OBJECT)_LIBRARY$")
    return()
  endif()
  qor_fuzz_twin(${name})
  set(${out} "${wrap_begin}${name}_fuzz${wrap_end}" PARENT_SCOPE)
endfunction()

function(qor_fuzz_twin_list list out)
  set(mapped "")
  foreach(item IN LISTS list)
    qor_fuzz_twin_item("${item}" twin)
    list(APPEND mapped "${twin}")
  endforeach()
  set(${out} "${mapped}" PARENT_SCOPE)
endfunction()

# Makes <target>_fuzz, once, and the twins of the libraries it links.
function(qor_fuzz_twin target)
  set(twin ${target}_fuzz)
  if(TARGET ${twin})
    return()
  endif()
  get_target_property(type ${target} TYPE)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(twin_sources "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "^\\$<" AND NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    list(APPEND twin_sources "${source}")
  endforeach()
  string(REPLACE "_LIBRARY" "" kind ${type})
  # Made before its link items are mapped, so that libraries that link each
  # other find it.
  add_library(${twin} ${kind})
  qor_fuzz_twin_list("${twin_sources}" twin_sources)
  target_sources(${twin} PRIVATE ${twin_sources})

  foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES
                   INTERFACE_SYSTEM_INCLUDE_DIRECTORIES COMPILE_DEFINITIONS
                   INTERFACE_COMPILE_DEFINITIONS COMPILE_OPTIONS INTERFACE_COMPILE_OPTIONS
                   COMPILE_FEATURES INTERFACE_COMPILE_FEATURES LINK_OPTIONS
                   INTERFACE_LINK_OPTIONS)
    get_target_property(value ${target} ${property})
    if(value)
      set_property(TARGET ${twin} PROPERTY ${property} "${value}")
    else()
      set_property(TARGET ${twin} PROPERTY ${property})
    endif()
  endforeach()
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES INTERFACE_SOURCES)
    get_target_property(value ${target} ${property})
    if(value)
      qor_fuzz_twin_list("${value}" value)
      set_property(TARGET ${twin} PROPERTY ${property} "${value}")
    endif()
  endforeach()
  get_target_property(dependencies ${target} MANUALLY_ADDED_DEPENDENCIES)
  if(dependencies)
    add_dependencies(${twin} ${dependencies})
  endif()
  target_compile_options(${twin} PRIVATE -fsanitize=fuzzer-no-link,address)
endfunction()

# A libFuzzer program: qor_fuzz_target(<name> <harness sources...> DRIVES
# <libraries...>) links the twins of the libraries it drives; what only serves
# the harness is linked by the caller as it is.
function(qor_fuzz_target target)
  cmake_parse_arguments(FUZZ "" "" "DRIVES" ${ARGN})
  add_executable(${target} ${FUZZ_UNPARSED_ARGUMENTS})
  qor_fuzz_twin_list("${FUZZ_DRIVES}" libraries)
  target_link_libraries(${target} PRIVATE ${libraries})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address)
endfunction()
