# Helpers that keep the per-folder CMake files to a line or two.
#
# Sources are found by glob (CONFIGURE_DEPENDS), so adding a class means adding its .h/.cpp pair
# in the right folder and nothing else. A layer with no sources yet becomes an INTERFACE library,
# so later layers can already link it.

set(ZEL_WARNINGS
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  -Werror=return-type -Werror=delete-non-virtual-dtor -Werror=format-security
  -Werror=non-virtual-dtor -Werror=suggest-override)

function(zel_apply_flags target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE ${ZEL_WARNINGS})
  if(ZEL_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize=vptr)
  endif()
endfunction()

# The test build links each layer as a shared library: a hundred test executables each carrying its own
# static copy of the whole app (well over 100 MB apiece with the sanitizers) filled the disk and made
# linking the slowest step. The shipped app stays static.
# A changed library then needs no relink of every test that links it: the dynamic linker resolves the
# symbols at start-up, and a test whose own objects change relinks as usual.
if(ZEL_SANITIZE)
  set(ZEL_LAYER_KIND SHARED)
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
else()
  set(ZEL_LAYER_KIND STATIC)
endif()

# zel_add_layer(<target> DIRS <dir>... [GLOBS <pattern>...] [LIBS <lib>...] [EXCLUDE <regex>])
function(zel_add_layer target)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;GLOBS;LIBS;RESOURCES" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS ARG_GLOBS)
    file(GLOB found CONFIGURE_DEPENDS ${pattern})
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp OR ARG_RESOURCES)
    add_library(${target} ${ZEL_LAYER_KIND} ${sources} ${ARG_RESOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
    target_compile_definitions(${target} PUBLIC
      ZEL_SERVICE_BASE="${ZEL_SERVICE_BASE}" ZEL_SITE_ADDRESS="${ZEL_SITE}" ZEL_STANDIN_PORT=${ZEL_STANDIN_PORT}
      QT_NO_KEYWORDS)
    zel_apply_flags(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
    target_compile_definitions(${target} INTERFACE
      ZEL_SERVICE_BASE="${ZEL_SERVICE_BASE}" ZEL_SITE_ADDRESS="${ZEL_SITE}" ZEL_STANDIN_PORT=${ZEL_STANDIN_PORT}
      QT_NO_KEYWORDS)
  endif()
endfunction()

# zel_add_test(<name> SOURCES <file>... LIBS <lib>...)
# One QtTest executable, registered with CTest and run headless.
# zel_add_test(<name> SOURCES <src>... [LIBS <lib>...] [TIMEOUT <s>] [SHARDS <n>])
# With SHARDS the executable runs as n tests <name>_1 .. <name>_n, the k-th given "--shard k/n".
function(zel_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  zel_apply_flags(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(runs)
  if(ARG_SHARDS)
    foreach(k RANGE 1 ${ARG_SHARDS})
      add_test(NAME ${name}_${k} COMMAND ${name} --shard ${k}/${ARG_SHARDS})
      list(APPEND runs ${name}_${k})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(runs ${name})
  endif()
  set_tests_properties(${runs} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZEL_SOUND_BACKEND=silent;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1;QT_LOGGING_RULES=qt.multimedia*=false")
endfunction()

# zel_add_test_area(<area dir> LIBS <lib>...)
# Every tests/<area>/**/tst_*.cpp becomes its own test executable; the other .cpp files of the area
# form a small support library that those tests link.
function(zel_add_test_area dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(tests ${all})
  list(FILTER tests INCLUDE REGEX "/tst_[^/]*\\.cpp$")
  set(support ${all})
  list(FILTER support EXCLUDE REGEX "/tst_[^/]*\\.cpp$")
  set(support_cpp ${support})
  list(FILTER support_cpp INCLUDE REGEX "\\.cpp$")
  get_filename_component(area ${dir} NAME)
  set(libs ${ARG_LIBS} zel_testsupport)
  if(support_cpp)
    add_library(zel_tests_${area}_support STATIC ${support})
    target_link_libraries(zel_tests_${area}_support PUBLIC ${ARG_LIBS} zel_testsupport Qt6::Test)
    target_include_directories(zel_tests_${area}_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    zel_apply_flags(zel_tests_${area}_support)
    list(APPEND libs zel_tests_${area}_support)
  endif()
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    zel_add_test(${name} SOURCES ${src} LIBS ${libs})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  endforeach()
endfunction()
