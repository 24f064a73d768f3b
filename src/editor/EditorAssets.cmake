# Lays out KindEditor, as npm installed it, as the ke4/ tree the editor page loads, beside the program
# in ${CMAKE_BINARY_DIR}/bin. The page asks for ke4/kindeditor-min.js; the package ships the whole
# editor with its plugins in one file as kindeditor-all-min.js, which serves under that name.
set(QUILLMERE_KINDEDITOR_DIR "${CMAKE_SOURCE_DIR}/node_modules/kindeditor")
set(QUILLMERE_EDITOR_ASSET_DIR "${CMAKE_BINARY_DIR}/bin/ke4")

if(NOT EXISTS "${QUILLMERE_KINDEDITOR_DIR}/kindeditor-all-min.js")
  message(WARNING "KindEditor is not installed (${QUILLMERE_KINDEDITOR_DIR} is missing): run scripts/setup.sh "
                  "(npm ci) and configure again. The program will start without its editor.")
  return()
endif()

# Plugins, themes and the language pack keep their paths below ke4/. themes/common holds the images
# the default theme and the editor's own markup refer to.
set(editor_asset_folders plugins themes/default themes/common)
set(editor_asset_files "${QUILLMERE_KINDEDITOR_DIR}/kindeditor-all-min.js"
                       "${QUILLMERE_KINDEDITOR_DIR}/lang/zh-CN.js")
foreach(folder IN LISTS editor_asset_folders)
  file(GLOB_RECURSE folder_files CONFIGURE_DEPENDS "${QUILLMERE_KINDEDITOR_DIR}/${folder}/*")
  list(APPEND editor_asset_files ${folder_files})
endforeach()

set(copy_commands
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${QUILLMERE_EDITOR_ASSET_DIR}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${QUILLMERE_EDITOR_ASSET_DIR}/lang"
  COMMAND ${CMAKE_COMMAND} -E copy "${QUILLMERE_KINDEDITOR_DIR}/kindeditor-all-min.js"
          "${QUILLMERE_EDITOR_ASSET_DIR}/kindeditor-min.js"
  COMMAND ${CMAKE_COMMAND} -E copy "${QUILLMERE_KINDEDITOR_DIR}/lang/zh-CN.js"
          "${QUILLMERE_EDITOR_ASSET_DIR}/lang/zh-CN.js")
foreach(folder IN LISTS editor_asset_folders)
  list(APPEND copy_commands
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${QUILLMERE_KINDEDITOR_DIR}/${folder}"
            "${QUILLMERE_EDITOR_ASSET_DIR}/${folder}")
endforeach()

set(asset_stamp "${CMAKE_CURRENT_BINARY_DIR}/editor-assets.stamp")
add_custom_command(OUTPUT "${asset_stamp}"
  ${copy_commands}
  COMMAND ${CMAKE_COMMAND} -E touch "${asset_stamp}"
  DEPENDS ${editor_asset_files} "${CMAKE_SOURCE_DIR}/package-lock.json"
  COMMENT "Laying out KindEditor in ${QUILLMERE_EDITOR_ASSET_DIR}"
  VERBATIM)
add_custom_target(quillmere_editor_assets ALL DEPENDS "${asset_stamp}")
add_dependencies(quillmere_editor quillmere_editor_assets)
