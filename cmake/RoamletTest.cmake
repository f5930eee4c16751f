# roamlet_add_test_folder(NAME LIBS...): one GoogleTest program from every
# *_test.cpp of the calling folder, registered with ctest.
function(roamlet_add_test_folder name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*_support.cpp)
  if(NOT sources MATCHES "_test\\.cpp")
    return()  # a folder whose tests are still to come
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    ROAMLET_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    ROAMLET_SOURCE_DATA_DIR="${ROAMLET_SOURCE_DATA_DIR}"
    ROAMLET_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/examples")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ROAMLET_CHECK_EDITS=1")
endfunction()
