# Installs the build into a fresh prefix and checks the layout an installed desktop program needs.
# Run as: cmake -DBUILD_DIR=... -DPREFIX=... -DSOURCE_DIR=... -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(app_id org.quillmere.Quillmere)
set(expected
  bin/quillmere bin/quillmere-batch
  lib/quillmere/quillmere lib/quillmere/quillmere-batch lib/quillmere/quillmere-render lib/quillmere/ke4/kindeditor-min.js
  share/applications/${app_id}.desktop share/metainfo/${app_id}.metainfo.xml)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${app_id}.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(program quillmere quillmere-batch)
  if(NOT IS_SYMLINK "${PREFIX}/bin/${program}")
    message(FATAL_ERROR "bin/${program} is not a link to the program's folder")
  endif()
endforeach()

# The installed runner answers through its link.
execute_process(COMMAND "${PREFIX}/bin/quillmere-batch" --help RESULT_VARIABLE result OUTPUT_VARIABLE usage)
if(NOT result EQUAL 0 OR NOT usage MATCHES "quillmere-batch --blog URL")
  message(FATAL_ERROR "installed quillmere-batch --help: ${result}\n${usage}")
endif()

# The metadata tools check what they know when they are installed.
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${PREFIX}/share/metainfo/${app_id}.metainfo.xml"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: ${output}")
  endif()
else()
  message(STATUS "appstreamcli not installed: metainfo not validated")
endif()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${PREFIX}/share/applications/${app_id}.desktop"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${output}")
  endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
