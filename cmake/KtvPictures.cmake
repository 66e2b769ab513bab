# ktv_add_pictures(target source.qrc)
# Compiles into `target` the pictures the SVG resource file lists, as PNG files drawn at
# every picture scale by render-pictures (tools/render-pictures), under the same prefix
# and resource name (Q_INIT_RESOURCE takes the file's name). A cross build runs the
# render-pictures of a native build: -DKTV_HOST_TOOLS=<its folder>.
function(ktv_add_pictures target source_qrc)
  get_filename_component(qrc_name ${source_qrc} NAME)
  get_filename_component(source_dir ${source_qrc} DIRECTORY)
  set(output_qrc ${CMAKE_CURRENT_BINARY_DIR}/pictures/${qrc_name})
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS ${source_dir}/*.svg)
  if(CMAKE_CROSSCOMPILING)
    find_program(KTV_RENDER_PICTURES render-pictures HINTS ${KTV_HOST_TOOLS} NO_DEFAULT_PATH REQUIRED)
    set(tool ${KTV_RENDER_PICTURES})
  else()
    set(tool render-pictures)
  endif()
  add_custom_command(
    OUTPUT ${output_qrc}
    COMMAND ${tool} ${source_qrc} ${output_qrc}
    DEPENDS ${tool} ${source_qrc} ${svgs}
    COMMENT "Drawing the pictures of ${qrc_name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output_qrc})
endfunction()
