# The pictures the programs carry, drawn from their SVG sources while the programs are
# built by render-pictures (tools/render-pictures). A cross build runs the render-pictures
# of a native build: -DKTV_HOST_TOOLS=<its folder>.
macro(ktv_find_render_pictures)
  if(CMAKE_CROSSCOMPILING)
    find_program(KTV_RENDER_PICTURES render-pictures HINTS ${KTV_HOST_TOOLS} NO_DEFAULT_PATH REQUIRED)
  else()
    set(KTV_RENDER_PICTURES render-pictures) # the target, built first
  endif()
endmacro()

# ktv_add_pictures(target source.qrc)
# Compiles into `target` the pictures the SVG resource file lists, as PNG files drawn at
# every picture scale, under the same prefix and resource name (Q_INIT_RESOURCE takes the
# file's name).
function(ktv_add_pictures target source_qrc)
  get_filename_component(qrc_name ${source_qrc} NAME)
  get_filename_component(source_dir ${source_qrc} DIRECTORY)
  set(output_qrc ${CMAKE_CURRENT_BINARY_DIR}/pictures/${qrc_name})
  ktv_find_render_pictures()
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS ${source_dir}/*.svg)
  add_custom_command(
    OUTPUT ${output_qrc}
    COMMAND ${KTV_RENDER_PICTURES} ${source_qrc} ${output_qrc}
    DEPENDS ${KTV_RENDER_PICTURES} ${source_qrc} ${svgs}
    COMMENT "Drawing the pictures of ${qrc_name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output_qrc})
endfunction()

# ktv_windows_resource(target "description")
# On Windows, gives the program the panel's icon and a version resource; elsewhere nothing.
function(ktv_windows_resource target description)
  if(NOT WIN32)
    return()
  endif()
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
  ktv_find_render_pictures()
  set(icon_source ${PROJECT_SOURCE_DIR}/packaging/ktv-panel.svg)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${KTV_RENDER_PICTURES} --icon ${icon_source} ${icon}
    DEPENDS ${KTV_RENDER_PICTURES} ${icon_source}
    COMMENT "Drawing the icon of ${target}"
    VERBATIM)
  set(KTV_RC_TARGET ${target})
  set(KTV_RC_DESCRIPTION ${description})
  set(KTV_RC_ICON ${icon})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/KtvWindowsResource.rc.in ${rc} @ONLY)
  # The resource compiler does not tell CMake that the resource reads the icon.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${icon})
  target_sources(${target} PRIVATE ${rc} ${icon})
endfunction()
