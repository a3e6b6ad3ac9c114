# The web build (Emscripten, configured with emcmake into build-web/ by
# scripts/web): the engine, the GL renderer, the web platform and the game,
# linked into kelbo.js + kelbo.wasm for web/index.html. zlib, libpng and
# tinyxml2 are compiled here from their Debian source packages, unpacked by
# scripts/web into KELBO_WEB_DEPS.

set(KELBO_WEB_DEPS "" CACHE PATH "Folder with the unpacked zlib, libpng1.6 and tinyxml2 sources")
if(NOT KELBO_WEB_DEPS)
  message(FATAL_ERROR "KELBO_WEB_DEPS is not set: configure the web build through scripts/web")
endif()
file(GLOB KELBO_ZLIB_DIR LIST_DIRECTORIES true ${KELBO_WEB_DEPS}/zlib-*)
file(GLOB KELBO_PNG_DIR LIST_DIRECTORIES true ${KELBO_WEB_DEPS}/libpng1.6-*)
file(GLOB KELBO_TINYXML2_DIR LIST_DIRECTORIES true ${KELBO_WEB_DEPS}/tinyxml2-*)
foreach(dir KELBO_ZLIB_DIR KELBO_PNG_DIR KELBO_TINYXML2_DIR)
  if(NOT ${dir})
    message(FATAL_ERROR "${dir}: no such source folder in ${KELBO_WEB_DEPS}")
  endif()
endforeach()

set(CMAKE_EXECUTABLE_SUFFIX ".js")
add_compile_options(-O2)

# ---------------------------------------------------------------- libraries from Debian sources
set(zlib_files adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees
    uncompr zutil)
list(TRANSFORM zlib_files PREPEND ${KELBO_ZLIB_DIR}/)
list(TRANSFORM zlib_files APPEND .c)
add_library(kelbo_web_zlib STATIC ${zlib_files})
target_include_directories(kelbo_web_zlib SYSTEM PUBLIC ${KELBO_ZLIB_DIR})
target_compile_options(kelbo_web_zlib PRIVATE -w)

# libpng ships the configuration header its own builds generate.
set(KELBO_PNG_CONF_DIR ${CMAKE_BINARY_DIR}/pngconf)
configure_file(${KELBO_PNG_DIR}/scripts/pnglibconf.h.prebuilt ${KELBO_PNG_CONF_DIR}/pnglibconf.h COPYONLY)
set(png_files png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite
    pngwtran pngwutil)
list(TRANSFORM png_files PREPEND ${KELBO_PNG_DIR}/)
list(TRANSFORM png_files APPEND .c)
add_library(kelbo_web_png STATIC ${png_files})
target_include_directories(kelbo_web_png SYSTEM PUBLIC ${KELBO_PNG_DIR} ${KELBO_PNG_CONF_DIR})
target_compile_definitions(kelbo_web_png PRIVATE PNG_ARM_NEON_OPT=0)
target_compile_options(kelbo_web_png PRIVATE -w)
target_link_libraries(kelbo_web_png PUBLIC kelbo_web_zlib)

add_library(kelbo_web_tinyxml2 STATIC ${KELBO_TINYXML2_DIR}/tinyxml2.cpp)
target_include_directories(kelbo_web_tinyxml2 SYSTEM PUBLIC ${KELBO_TINYXML2_DIR})
target_compile_options(kelbo_web_tinyxml2 PRIVATE -w)

# rapidjson's headers are plain C++, so the system's copy serves here too,
# seen through a folder of its own: /usr/include itself would bring the
# system's C library headers in front of Emscripten's.
find_path(KELBO_SYSTEM_RAPIDJSON rapidjson/document.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(RAPIDJSON_INCLUDE_DIR ${CMAKE_BINARY_DIR}/rapidjson-include)
file(MAKE_DIRECTORY ${RAPIDJSON_INCLUDE_DIR})
file(CREATE_LINK ${KELBO_SYSTEM_RAPIDJSON}/rapidjson ${RAPIDJSON_INCLUDE_DIR}/rapidjson SYMBOLIC)

# ---------------------------------------------------------------- engine, game, page program
# The same folders as the native build; the desktop platform stays out, the
# GL renderer and the web platform come in.
file(GLOB_RECURSE KELBO_ENGINE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/base/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/scene/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/actions/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/ui/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/text/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/core/*.cpp)
file(GLOB KELBO_ENGINE_PLATFORM_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/render/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/render/null/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/render/gl/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/platform/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/platform/headless/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/platform/web/*.cpp)
add_library(kelbo_engine STATIC ${KELBO_ENGINE_SOURCES} ${KELBO_ENGINE_PLATFORM_SOURCES})
add_library(kelbo_web_rapidjson INTERFACE)
target_include_directories(kelbo_web_rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIR})
target_include_directories(kelbo_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(kelbo_engine PUBLIC kelbo_web_rapidjson kelbo_web_tinyxml2 kelbo_web_png)

file(GLOB_RECURSE KELBO_GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER KELBO_GAME_SOURCES EXCLUDE REGEX "/src/host/jni/")
add_library(kelbo_game STATIC ${KELBO_GAME_SOURCES})
target_include_directories(kelbo_game PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
target_link_libraries(kelbo_game PUBLIC kelbo_engine)

add_executable(kelbo ${CMAKE_SOURCE_DIR}/app/web/main.cpp)
# The link runs Emscripten's JavaScript tools, which need Debian's node
# modules (node-acorn); a node from outside Debian does not look there.
set_property(TARGET kelbo PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
target_link_libraries(kelbo PRIVATE kelbo_game)
target_link_options(kelbo PRIVATE
  -O2
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=128MB
  -sMAXIMUM_MEMORY=2GB
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_kelbo_command,_kelbo_frame_ms,_kelbo_resources_arriving,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,cwrap,UTF8ToString,addRunDependency,removeRunDependency
  -sINVOKE_RUN=1)

# ---------------------------------------------------------------- the site
# build-web/site: the page, its scripts, the program and the resources the
# page loads (from the native build's generated folder, or generated here).
if(KELBO_RESOURCES_FROM)
  set(KELBO_RESOURCE_DIR ${KELBO_RESOURCES_FROM})
  add_custom_target(kelbo_assets)
else()
  set(KELBO_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
  find_program(DEBIAN_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  add_custom_target(kelbo_assets
    COMMAND ${DEBIAN_PYTHON} ${CMAKE_SOURCE_DIR}/assets/build.py --out ${KELBO_RESOURCE_DIR}
    COMMENT "Generating game resources" USES_TERMINAL)
endif()
file(GLOB KELBO_WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
  ${CMAKE_SOURCE_DIR}/web/*.css)
set(KELBO_SITE ${CMAKE_BINARY_DIR}/site)
add_custom_target(kelbo_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KELBO_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KELBO_WEB_PAGE_FILES} ${KELBO_SITE}/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE_DIR:kelbo>/kelbo.js $<TARGET_FILE_DIR:kelbo>/kelbo.wasm
    ${KELBO_SITE}/
  COMMAND python3 ${CMAKE_SOURCE_DIR}/web/make_manifest.py ${KELBO_RESOURCE_DIR} ${KELBO_SITE}/resources
    ${KELBO_SITE}/resources.json
  DEPENDS kelbo kelbo_assets ${KELBO_WEB_PAGE_FILES}
  COMMENT "Laying out the site in ${KELBO_SITE}")
