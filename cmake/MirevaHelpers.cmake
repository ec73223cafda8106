# Adds every immediate subfolder of the current source folder that holds a CMakeLists.txt.
function(mireva_add_subdirectories)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
           AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# mireva_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [QT])
# Builds one GoogleTest program and registers it with CTest. With QT the program runs under a
# QApplication on the offscreen platform (tests/support provides the main function).
function(mireva_add_test)
    cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    if(T_QT)
        target_link_libraries(${T_NAME} PRIVATE mireva_test_support_qt ${T_LIBS})
    else()
        target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main GTest::gmock ${T_LIBS})
    endif()
    target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    # Forms are compiled once, by the library that owns them; tests include its headers.
    set_target_properties(${T_NAME} PROPERTIES AUTOUIC OFF)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
        TIMEOUT 600)
endfunction()

# mireva_add_benchmark(NAME <name> SOURCES <files...> LIBS <targets...> [QT])
# With QT the program runs under a QApplication on the offscreen platform (bench/support gives the
# main function and the peak-memory counter).
function(mireva_add_benchmark)
    cmake_parse_arguments(B "QT" "NAME" "SOURCES;LIBS" ${ARGN})
    if(NOT TARGET benchmark::benchmark)
        return()
    endif()
    add_executable(${B_NAME} ${B_SOURCES})
    if(B_QT)
        target_link_libraries(${B_NAME} PRIVATE mireva_bench_support_qt)
    endif()
    # Forms are compiled once, by the library that owns them.
    set_target_properties(${B_NAME} PROPERTIES AUTOUIC OFF)
    target_link_libraries(${B_NAME} PRIVATE benchmark::benchmark ${B_LIBS})
    set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Adds the named subfolders that already hold a CMakeLists.txt.
function(mireva_add_present_subdirectories)
    foreach(child IN LISTS ARGN)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
