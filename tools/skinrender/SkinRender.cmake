# mousecfg_render_pictures(<target> <prefix> <outdir>)
#
# Renders, with the skinrender tool, every picture of art/skin.manifest whose output starts with
# "<prefix>/" into <outdir> (the rest of the output path kept), and adds the target <target>
# (built by default) that makes them. The list of rendered files is left in <target>_OUTPUTS and
# the list of names below the prefix in <target>_NAMES.
function(mousecfg_render_pictures target prefix outdir)
  set(manifest ${PROJECT_SOURCE_DIR}/art/skin.manifest)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(STRINGS ${manifest} lines)
  set(outputs)
  set(names)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT (count EQUAL 4 OR count EQUAL 6))
      message(FATAL_ERROR "art/skin.manifest: bad line: ${line}")
    endif()
    list(GET fields 0 output)
    if(NOT output MATCHES "^${prefix}/")
      continue()
    endif()
    list(GET fields 1 source)
    list(GET fields 2 width)
    list(GET fields 3 height)
    string(REGEX REPLACE "^${prefix}/" "" name "${output}")
    set(dest ${outdir}/${name})
    set(args ${PROJECT_SOURCE_DIR}/art/${source} ${dest} ${width} ${height})
    if(count EQUAL 6)
      if(NOT MOUSECFG_GIF_ENCODER)
        find_program(MOUSECFG_GIF_ENCODER NAMES convert
                     DOC "ImageMagick's convert, which encodes the busy animation")
        if(NOT MOUSECFG_GIF_ENCODER)
          message(FATAL_ERROR "ImageMagick's convert is needed (Debian package imagemagick)")
        endif()
      endif()
      list(GET fields 4 frames)
      list(GET fields 5 delay)
      list(APPEND args ${frames} ${delay} ${MOUSECFG_GIF_ENCODER})
    endif()
    add_custom_command(
      OUTPUT ${dest}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 TSAN_OPTIONS=report_bugs=0
              $<TARGET_FILE:skinrender> ${args}
      DEPENDS skinrender ${PROJECT_SOURCE_DIR}/art/${source} ${manifest}
      COMMENT "Rendering ${output}"
      VERBATIM)
    list(APPEND outputs ${dest})
    list(APPEND names ${name})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
  set(${target}_OUTPUTS ${outputs} PARENT_SCOPE)
  set(${target}_NAMES ${names} PARENT_SCOPE)
endfunction()
