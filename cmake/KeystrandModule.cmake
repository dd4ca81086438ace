# The plug-in module: a Linux VST3 bundle around the shell that exports only its entry points.
#
#   keystrand_vst3.vst3/Contents/x86_64-linux/keystrand_vst3.so   the module
#   keystrand_vst3.vst3/Contents/x86_64-linux/<engine>.so         the stand-in engine, where the
#                                                                 instrument description's "./" path
#                                                                 resolves (beside the module)
#   keystrand_vst3.vst3/Contents/Resources/                       resources/ of the repository
#   keystrand_vst3.vst3/Contents/Resources/fonts/                 stand-ins for the product's fonts
#   keystrand_vst3.vst3/Contents/Resources/preset/<FACTORY_PRESETS>/
#                                                                 resources/presets, where the
#                                                                 preset database indexes a
#                                                                 bundle's factory presets

set(KEYSTRAND_VENDOR_URL "https://www.corvell.example" CACHE STRING
  "The maker's web site in the plug-in factory information")
set(KEYSTRAND_VENDOR_EMAIL "support@corvell.example" CACHE STRING
  "The maker's contact address in the plug-in factory information (without mailto:)")

# Hosts look these up by name; everything else stays local to the module.
set(KEYSTRAND_MODULE_EXPORTS ${CMAKE_BINARY_DIR}/keystrand_module_exports.map)
file(WRITE ${KEYSTRAND_MODULE_EXPORTS}.in
"{
  global:
    GetPluginFactory;
    ModuleEntry;
    ModuleExit;
    InitDll;
    ExitDll;
    VSTPluginMain;
    MAIN;
  local:
    *;
};
")
configure_file(${KEYSTRAND_MODULE_EXPORTS}.in ${KEYSTRAND_MODULE_EXPORTS} COPYONLY)

# The entry code, compiled once into every module built on the shell (the product's module and
# the test modules); it is kept out of the wrapperlib archive because it needs the product's
# CreateControllerInstance.
add_library(keystrand_module_entry OBJECT
  ${PROJECT_SOURCE_DIR}/wrapperlib/src/VST3/PluginEntry.cpp
  ${PROJECT_SOURCE_DIR}/wrapperlib/src/VST3/PluginCompatibility.cpp)
keystrand_target_defaults(keystrand_module_entry)
target_link_libraries(keystrand_module_entry PUBLIC basictools keystrand_platform keystrand_vst3sdk)
target_compile_definitions(keystrand_module_entry PRIVATE
  KEYSTRAND_VENDOR_URL="${KEYSTRAND_VENDOR_URL}"
  KEYSTRAND_VENDOR_EMAIL="${KEYSTRAND_VENDOR_EMAIL}")
set_target_properties(keystrand_module_entry PROPERTIES
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)

# The product's fonts do not ship with the repository: its text faces are stood in for by
# DejaVu faces under their names, and its two icon fonts by ones made here, each with every
# icon the widgets draw. KEYSTRAND_STANDIN_RESOURCES/fonts holds them; every bundle gets a copy.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KEYSTRAND_DEJAVU_FOLDER /usr/share/fonts/truetype/dejavu CACHE PATH "Where fonts-dejavu-core put its fonts")
foreach(face DejaVuSans DejaVuSansCondensed)
  if(NOT EXISTS ${KEYSTRAND_DEJAVU_FOLDER}/${face}.ttf)
    message(FATAL_ERROR "${KEYSTRAND_DEJAVU_FOLDER}/${face}.ttf is missing: scripts/deps installs fonts-dejavu-core")
  endif()
endforeach()
set(KEYSTRAND_STANDIN_RESOURCES ${CMAKE_BINARY_DIR}/standin_resources)
set(standin_fonts ${KEYSTRAND_STANDIN_RESOURCES}/fonts)
add_custom_command(
  OUTPUT ${standin_fonts}/Inter-Regular.ttf ${standin_fonts}/BarlowCondensed-Medium.ttf ${standin_fonts}/Corvell.ttf
         ${standin_fonts}/fontawesome-webfont.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${standin_fonts}
  COMMAND ${CMAKE_COMMAND} -E copy ${KEYSTRAND_DEJAVU_FOLDER}/DejaVuSans.ttf ${standin_fonts}/Inter-Regular.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${KEYSTRAND_DEJAVU_FOLDER}/DejaVuSansCondensed.ttf
          ${standin_fonts}/BarlowCondensed-Medium.ttf
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/make_icon_font.py ${standin_fonts}/Corvell.ttf
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/make_icon_font.py
          ${standin_fonts}/fontawesome-webfont.ttf
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make_icon_font.py
          ${KEYSTRAND_DEJAVU_FOLDER}/DejaVuSans.ttf ${KEYSTRAND_DEJAVU_FOLDER}/DejaVuSansCondensed.ttf
  COMMENT "Making the stand-in fonts"
  VERBATIM)
add_custom_target(keystrand_standin_fonts
  DEPENDS ${standin_fonts}/Inter-Regular.ttf ${standin_fonts}/BarlowCondensed-Medium.ttf ${standin_fonts}/Corvell.ttf
          ${standin_fonts}/fontawesome-webfont.ttf)

set(KEYSTRAND_VST2_ENTRY ${PROJECT_SOURCE_DIR}/wrapperlib/src/VST3/Vst2Entry.cpp)

# keystrand_add_vst3_bundle(<target> NAME <name> DIR <folder> [FACTORY_PRESETS <factory folder>]
#                           SOURCES ... LINKS ...)
# Builds <folder>/<name>.vst3 with the entry code, the VST2 entry when it exists, the given
# sources and libraries, the repository's resources and the stand-in engine; with
# FACTORY_PRESETS ("<instrument>/Factory") the bank folders of resources/presets go below
# Contents/Resources/preset there, and resources/presets.featured.xml into its instrument's
# folder. Sets <target>_BUNDLE in the caller's scope.
function(keystrand_add_vst3_bundle target)
  cmake_parse_arguments(ARG "" "NAME;DIR;FACTORY_PRESETS" "SOURCES;LINKS" ${ARGN})
  set(bundle ${ARG_DIR}/${ARG_NAME}.vst3)
  set(binary_dir ${bundle}/Contents/x86_64-linux)
  set(sources ${ARG_SOURCES})
  if(EXISTS ${KEYSTRAND_VST2_ENTRY})
    list(APPEND sources ${KEYSTRAND_VST2_ENTRY})
  endif()

  add_library(${target} MODULE ${sources})
  keystrand_target_defaults(${target})
  target_link_libraries(${target} PRIVATE keystrand_module_entry ${ARG_LINKS})
  # A missing symbol fails the link here rather than dlopen in a host.
  target_link_options(${target} PRIVATE -Wl,--version-script=${KEYSTRAND_MODULE_EXPORTS})
  # An instrumented module leaves the sanitizer and coverage symbols to the executable.
  if(NOT KEYSTRAND_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${ARG_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${binary_dir}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${KEYSTRAND_MODULE_EXPORTS})

  # The preset database reads a bundle's factory presets from Contents/Resources/preset only.
  set(preset_commands "")
  if(ARG_FACTORY_PRESETS)
    # The featured list lies in the instrument's folder, beside its factory banks.
    get_filename_component(instrument_folder ${ARG_FACTORY_PRESETS} DIRECTORY)
    set(preset_commands
      COMMAND ${CMAKE_COMMAND} -E make_directory ${bundle}/Contents/Resources/preset/${ARG_FACTORY_PRESETS}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/presets
              ${bundle}/Contents/Resources/preset/${ARG_FACTORY_PRESETS}
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/presets.featured.xml
              ${bundle}/Contents/Resources/preset/${instrument_folder}/)
  endif()
  # Resources and engine are copied at every build, so edits to resources/ reach the bundle.
  add_custom_target(${target}_bundle_files
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bundle}/Contents/Resources ${binary_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources ${bundle}/Contents/Resources
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${KEYSTRAND_STANDIN_RESOURCES}/fonts ${bundle}/Contents/Resources/fonts
    ${preset_commands}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:keystrand_standin_engine> ${binary_dir}/
    DEPENDS keystrand_standin_engine
    COMMENT "Filling the bundle ${ARG_NAME}.vst3"
    VERBATIM)
  add_dependencies(${target}_bundle_files keystrand_standin_fonts)
  add_dependencies(${target} ${target}_bundle_files)
  set(${target}_BUNDLE ${bundle} PARENT_SCOPE)
endfunction()

# The product's module needs the product's controller factory; until it exists the build stays
# green without it. KEYSTRAND_BUILD_MODULE=OFF leaves it out (the fixture module is still built).
option(KEYSTRAND_BUILD_MODULE "Build the keystrand_vst3 bundle" ON)
if(KEYSTRAND_BUILD_MODULE AND EXISTS ${PROJECT_SOURCE_DIR}/talvor/src/controller/TalvorControllerFactory.cpp)
  keystrand_add_vst3_bundle(keystrand_vst3 NAME keystrand_vst3 DIR ${CMAKE_BINARY_DIR}
    FACTORY_PRESETS Keystrand/Factory LINKS talvor)
  set(KEYSTRAND_MODULE_BUNDLE ${keystrand_vst3_BUNDLE})
endif()
