# quenbrook_library(NAME DIR ... LIBS ...): one static library of every .cpp
# below the given folders, with the project root as include path.
function(quenbrook_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;PRIVATE_LIBS" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  target_compile_definitions(${name} PUBLIC
    QUENBROOK_RESOURCES_DIR="${QUENBROOK_RESOURCES_DIR}"
    QUENBROOK_VERSION="${PROJECT_VERSION}"
    $<$<BOOL:${QUENBROOK_DEVELOPER_MODE}>:QUENBROOK_DEVELOPER_MODE=1>)
endfunction()

# quenbrook_test(NAME DIR LIBS ...): one GoogleTest program of every .cpp in
# tests/DIR, registered with CTest.
function(quenbrook_test name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} PkgConfig::HTTPLIB GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QUENBROOK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QUENBROOK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy\\;SDL_AUDIODRIVER=dummy")
endfunction()
