# Helpers shared by every folder.
#
# vx_library(<name> [WIDGETS] SOURCES ... [LINKS ...])
#   A library of one folder, shared unless VX_SHARED_LIBS is off. Data code links Qt Core only;
#   WIDGETS marks window code.
# vx_tests(<folder label> [POSTGRESQL] [POSTGRESQL_SUITES ...] SOURCES ... [LINKS ...])
#   The one test program of a folder (or its part of a host, see VX_TEST_HOSTS), registered with
#   CTest; its tests carry the folder as label.
#   POSTGRESQL registers the same program a second time with its stores on the PostgreSQL test
#   server (VX_TEST_BACKEND=postgresql, label "postgresql"; run through scripts/pg-test-cluster).
#   POSTGRESQL_SUITES does so for the named suites only, those that touch the engine.

# Qt Test's interface defines each test program's source and build folder (for QFINDTESTDATA,
# which no test uses). Absolute paths on the compile line of every source built with the
# precompiled header split the compiler cache between clones in different folders.
if(TARGET Qt6::Test)
    get_target_property(vx_qt_test_defines Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
    list(FILTER vx_qt_test_defines EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
    set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS
                                               "${vx_qt_test_defines}")
endif()

# Compile options of the test programs' own sources (the cases and fixtures), after the build
# type's: e.g. -O0 in an optimised tree, where the code under test is compiled as users run it
# and the optimiser's time on GoogleTest's macros buys nothing.
set(VX_TEST_PROGRAM_FLAGS "" CACHE STRING "Compile options of the test programs' own sources")

# Sources per batch of a test program in a unity build. The programs' files share one fixture
# header and GoogleTest's macros, so larger batches than the libraries' compile each program's
# shared templates fewer times; a compile error still names its file and line.
# In the sanitized tree the test programs' own sources are built with AddressSanitizer only: UBSan's
# checks there doubled their compile time. The libraries, the code under test, keep both; what is
# no longer checked for undefined behaviour is test-only code and header-inline code of the
# libraries that only a test instantiates (a template, an inline function the library never
# calls itself). VX_TEST_PROGRAM_UBSAN=ON checks those too.
option(VX_TEST_PROGRAM_UBSAN "UBSan in the test programs' own sources of a sanitized tree" OFF)
separate_arguments(VX_TEST_PROGRAM_OPTIONS UNIX_COMMAND "${VX_TEST_PROGRAM_FLAGS}")
if(VX_SANITIZE AND NOT VX_TEST_PROGRAM_UBSAN)
    list(APPEND VX_TEST_PROGRAM_OPTIONS -fno-sanitize=undefined)
endif()

set(VX_TEST_UNITY_BATCH 32 CACHE STRING "Sources per unity batch of a test program")

# The benchmarks' own sources (cases, twins, data) are built like the test programs' in a test
# tree: their quick run there checks that they still build and agree with their twins, and their
# speed is measured in a tree of their own (scripts/bench), where these options are empty. In an
# optimised and sanitized tree that spares more than half of their compile time.
# Each also gets the benchmarks' precompiled header and a moc pass only where it has something
# for moc.
function(vx_test_program_options_in dir)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE" OR type STREQUAL "STATIC_LIBRARY")
            target_compile_options(${target} PRIVATE ${VX_TEST_PROGRAM_OPTIONS})
            set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${VX_TEST_UNITY_BATCH})
            vx_precompile(${target} bench)
            set_property(GLOBAL APPEND PROPERTY VX_MOC_CANDIDATES ${target})
        endif()
    endforeach()
endfunction()

# The test helpers: the probes a test starts as a child process (to kill it inside a commit, to
# hold a lock), the test support libraries and the other programs and libraries whose sources all
# lie in a tests folder or in testsupport. Their own sources are test code and are built like the
# test programs' (see VX_TEST_PROGRAM_UBSAN), with a precompiled header of their own, and get a
# moc pass only where they have something for moc; the code under test they link keeps the
# libraries' options. Runs once every folder has added its targets.
function(vx_test_helpers_in dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        vx_test_helpers_in("${sub}")
    endforeach()
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(reuse ${target} PRECOMPILE_HEADERS_REUSE_FROM)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$" OR target MATCHES "^vx_tests_"
           OR reuse OR own)
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        set(helper ON)
        foreach(source IN LISTS sources)
            get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
            file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${path}")
            if(source MATCHES "\\$<" OR NOT relative MATCHES "(^|/)tests/|^testsupport/")
                set(helper OFF)
                break()
            endif()
        endforeach()
        if(helper)
            target_compile_options(${target} PRIVATE ${VX_TEST_PROGRAM_OPTIONS})
            vx_precompile(${target} helpers)
            set_property(GLOBAL APPEND PROPERTY VX_MOC_CANDIDATES ${target})
        endif()
    endforeach()
endfunction()

set(VX_PCH_CORE <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate>
                <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QList>
                <QtCore/QObject> <vector> <memory> <functional> <optional>)
# The table layer's and the data module's headers, which nearly every test helper and benchmark
# source includes.
set(VX_PCH_DATA [["platform/db/Table.h"]] [["core/datamodule/TDatenModul.h"]])
set(VX_PCH_WIDGETS ${VX_PCH_CORE} <QtWidgets/QWidget> <QtWidgets/QDialog>
                   <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QLabel>)

# With debug info a precompiled header is some 190 MB; one per target filled the disk of a clean
# build. Under GCC every target of a kind reuses the header of one small anchor target (the
# command-line macros that differ between targets are not used by these headers). Clang checks
# macros more strictly, so there each target keeps its own.
function(vx_precompile target kind)
    if(kind STREQUAL "core")
        set(headers ${VX_PCH_CORE})
        set(links Qt6::Core)
    elseif(kind STREQUAL "widgets")
        set(headers ${VX_PCH_WIDGETS})
        set(links Qt6::Core Qt6::Gui Qt6::Widgets)
    elseif(kind STREQUAL "helpers")
        set(headers ${VX_PCH_CORE} ${VX_PCH_DATA})
        set(links Qt6::Core)
    elseif(kind STREQUAL "bench")
        set(headers ${VX_PCH_CORE} ${VX_PCH_DATA} <benchmark/benchmark.h>)
        set(links Qt6::Core benchmark::benchmark)
    else()
        set(headers ${VX_PCH_WIDGETS} <gtest/gtest.h>)
        set(links Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest)
    endif()
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_precompile_headers(${target} PRIVATE ${headers})
        return()
    endif()
    set(anchor vx_pch_${kind})
    if(NOT TARGET ${anchor})
        set(source "${CMAKE_BINARY_DIR}/pch/${anchor}.cpp")
        # Written only when it differs, so that a new configure run rebuilds nothing.
        file(CONFIGURE OUTPUT "${source}" CONTENT "// Only carries the shared precompiled header.\n")
        add_library(${anchor} STATIC "${source}")
        set_target_properties(${anchor} PROPERTIES AUTOMOC OFF)
        target_link_libraries(${anchor} PRIVATE ${links})
        target_precompile_headers(${anchor} PRIVATE ${headers})
        if(kind STREQUAL "core" OR kind STREQUAL "widgets")
            # The header is only valid with the options of the sources that use it: those of
            # the libraries, or those of the test programs.
            target_compile_options(${anchor} PRIVATE ${VX_LIBRARY_OPTIONS})
        else()
            target_compile_options(${anchor} PRIVATE ${VX_TEST_PROGRAM_OPTIONS})
        endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${anchor})
endfunction()

# The folders' libraries are shared: a test program then links against them instead of copying
# their code (and its debug information) into each of the many test programs, which made the
# links and the trees' size grow with every program. Every symbol stays visible, as it was in the
# archives. The build tree's programs find the libraries through their RPATH. GoogleTest is a
# static archive here, so the test support libraries that use it stay static, linked into
# programs only (two copies of GoogleTest's registry in one process would split its tests).
option(VX_SHARED_LIBS "Build the folders' libraries as shared libraries" ON)
if(VX_SHARED_LIBS)
    set(VX_LIBRARY_KIND SHARED)
    # Calls within a library stay direct and inlinable, as in the static archive.
    set(VX_LIBRARY_OPTIONS -fno-semantic-interposition)
else()
    set(VX_LIBRARY_KIND STATIC)
endif()

function(vx_library name)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} ${VX_LIBRARY_KIND} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${VX_LIBRARY_OPTIONS})
    set_property(GLOBAL APPEND PROPERTY VX_MOC_CANDIDATES ${name})
    target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LINKS})
    if(ARG_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets)
        vx_precompile(${name} widgets)
    else()
        vx_precompile(${name} core)
    endif()
endfunction()

set(VX_SUITE_TESTS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/VxSuiteTests.cmake")

# The test programs of the window folders (a label ending in "forms") can be left out of a tree:
# with VX_WINDOW_TESTS off they are neither built nor registered. scripts/test does so in the
# optimised tree; the sanitized tree runs them (see there).
option(VX_WINDOW_TESTS "Build and register the test programs of the window folders" ON)
# Suites of one test program that run in one process, one ctest test (see VxSuiteTests.cmake).
set(VX_SUITES_PER_TEST 4 CACHE STRING "GoogleTest suites of a program run in one ctest test")

# With VX_TEST_HOSTS on, the test programs of one top folder are built as one program, its
# window folders' as a second (vx_tests_<top>_all, vx_tests_<top>_forms_all): each small program
# otherwise pays its own compile of the shared test headers and its link. A folder's
# tests keep their ctest names, labels and working folder (the host runs with a filter of that
# folder's suites), and each ctest test still runs the same cases in a process of its own; what a
# host's process has in addition is the code of the other folders' tests and their libraries.
# `vx_tests_<label>` stays a target of its folder that is never built: what the folder adds to
# it (sources, libraries, definitions, dependencies) goes to the host (see vx_test_hosts).
option(VX_TEST_HOSTS "Build the test programs of one top folder as one program" OFF)

function(vx_test_host_of label out)
    string(REGEX MATCH "^[^/]+" top "${label}")
    if(label MATCHES "(^|/)forms$|_forms$")
        set(${out} "vx_tests_${top}_forms_all" PARENT_SCOPE)
    else()
        set(${out} "vx_tests_${top}_all" PARENT_SCOPE)
    endif()
endfunction()

function(vx_tests label)
    if(NOT VX_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "POSTGRESQL" "" "SOURCES;LINKS;POSTGRESQL_SUITES" ${ARGN})
    string(REPLACE "/" "_" exe "vx_tests_${label}")
    set(program ${exe})
    if(NOT VX_WINDOW_TESTS AND label MATCHES "(^|/)forms$|_forms$")
        set(hosted OFF)
    else()
        set(hosted ${VX_TEST_HOSTS})
    endif()
    if(hosted)
        vx_test_host_of("${label}" program)
        add_library(${exe} OBJECT EXCLUDE_FROM_ALL ${ARG_SOURCES})
        set_target_properties(${exe} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
        target_link_libraries(${exe} PRIVATE ${ARG_LINKS})
        set_property(GLOBAL APPEND PROPERTY VX_TEST_HOSTED ${exe})
        set_property(TARGET ${exe} PROPERTY VX_HOST ${program})
        set_property(TARGET ${exe} PROPERTY VX_FILES_OUT
                     "${CMAKE_CURRENT_BINARY_DIR}/${exe}_files.txt")
    else()
        add_executable(${exe} ${ARG_SOURCES})
        set_property(GLOBAL APPEND PROPERTY VX_MOC_CANDIDATES ${exe})
        target_link_libraries(${exe} PRIVATE ${ARG_LINKS} vx_testsupport GTest::gtest GTest::gmock)
        target_compile_options(${exe} PRIVATE ${VX_TEST_PROGRAM_OPTIONS})
        set_target_properties(${exe} PROPERTIES UNITY_BUILD_BATCH_SIZE ${VX_TEST_UNITY_BATCH})
        vx_precompile(${exe} tests)
    endif()
    if(NOT VX_WINDOW_TESTS AND label MATCHES "(^|/)forms$|_forms$")
        # Left out, yet still a target, so that its folder may still set its properties.
        set_target_properties(${exe} PROPERTIES EXCLUDE_FROM_ALL ON)
        return()
    endif()
    # One ctest test per group of suites, found when ctest runs (see VxSuiteTests.cmake).
    set(backends "-")
    if(ARG_POSTGRESQL OR ARG_POSTGRESQL_SUITES)
        list(APPEND backends postgresql)
    endif()
    string(REPLACE ";" "," pg_suites "${ARG_POSTGRESQL_SUITES}")
    set(files "")
    if(hosted)
        # The host's cases of this folder are those defined in its files (see vx_test_hosts).
        set(files "[==[-DVX_FILES=${CMAKE_CURRENT_BINARY_DIR}/${exe}_files.txt]==]
    [==[-DVX_SOURCE_DIR=${CMAKE_SOURCE_DIR}]==] [==[-DVX_BUILD_DIR=${CMAKE_BINARY_DIR}]==]")
    endif()
    foreach(backend IN LISTS backends)
        set(suffix "")
        if(NOT backend STREQUAL "-")
            set(suffix "_${backend}")
        endif()
        set(out "${CMAKE_CURRENT_BINARY_DIR}/${exe}${suffix}_suites.cmake")
        set(include "${CMAKE_CURRENT_BINARY_DIR}/${exe}${suffix}_include.cmake")
        file(GENERATE OUTPUT "${include}" CONTENT
"execute_process(COMMAND [==[${CMAKE_COMMAND}]==]
    [==[-DVX_EXE=$<TARGET_FILE:${program}>]==] [==[-DVX_LABEL=${label}]==] -DVX_TIMEOUT=900
    [==[-DVX_DIR=${CMAKE_CURRENT_BINARY_DIR}]==] [==[-DVX_OUT=${out}]==]
    [==[-DVX_BACKEND=${backend}]==] [==[-DVX_SUITES=${pg_suites}]==] ${files}
    [==[-DVX_GROUP=${VX_SUITES_PER_TEST}]==] -P [==[${VX_SUITE_TESTS_SCRIPT}]==])
include([==[${out}]==])
")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
    endforeach()
endfunction()

# Builds the hosts of the hosted test folders (see VX_TEST_HOSTS), once every folder has added
# its tests: each takes the sources, libraries, definitions and dependencies its folders gave
# their own targets, and each folder's files are written for its registration.
function(vx_test_hosts)
    get_property(hosted GLOBAL PROPERTY VX_TEST_HOSTED)
    foreach(exe IN LISTS hosted)
        get_target_property(host ${exe} VX_HOST)
        get_target_property(dir ${exe} SOURCE_DIR)
        get_target_property(sources ${exe} SOURCES)
        set(absolute "")
        set(relative "")
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "\\$<")
                get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${dir}")
                file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${source}")
                list(APPEND relative "${rel}")
            endif()
            list(APPEND absolute "${source}")
        endforeach()
        if(NOT TARGET ${host})
            add_executable(${host} ${absolute})
            set_property(GLOBAL APPEND PROPERTY VX_MOC_CANDIDATES ${host})
            target_link_libraries(${host} PRIVATE vx_testsupport GTest::gtest GTest::gmock)
            target_compile_options(${host} PRIVATE ${VX_TEST_PROGRAM_OPTIONS})
            set_target_properties(${host} PROPERTIES UNITY_BUILD_BATCH_SIZE ${VX_TEST_UNITY_BATCH})
            vx_precompile(${host} tests)
        else()
            target_sources(${host} PRIVATE ${absolute})
        endif()
        foreach(property LINK_LIBRARIES COMPILE_DEFINITIONS MANUALLY_ADDED_DEPENDENCIES)
            get_target_property(values ${exe} ${property})
            if(NOT values)
                continue()
            endif()
            if(property STREQUAL "LINK_LIBRARIES")
                target_link_libraries(${host} PRIVATE ${values})
            elseif(property STREQUAL "MANUALLY_ADDED_DEPENDENCIES")
                add_dependencies(${host} ${values})
            else()
                # One program has one value per name: two folders that need different ones
                # cannot share a host.
                get_target_property(had ${host} COMPILE_DEFINITIONS)
                foreach(definition IN LISTS values)
                    string(REGEX MATCH "^[^=]+" name "${definition}")
                    foreach(old IN LISTS had)
                        if(old MATCHES "^${name}(=|$)" AND NOT old STREQUAL definition)
                            message(FATAL_ERROR "${exe}: ${definition} differs from ${old} of "
                                                "${host}'s other folders")
                        endif()
                    endforeach()
                endforeach()
                target_compile_definitions(${host} PRIVATE ${values})
            endif()
        endforeach()
        get_target_property(out ${exe} VX_FILES_OUT)
        list(JOIN relative "\n" text)
        file(CONFIGURE OUTPUT "${out}" CONTENT "${text}\n")
    endforeach()
endfunction()

# Turns AUTOMOC off for the folders' targets that give moc nothing to do: no Qt meta-object macro
# and no included moc file in their sources or in the headers beside them (where AUTOMOC looks).
# Such a target otherwise still pays a moc pass and the compile of an empty file with the
# precompiled header. Runs once every folder has added its sources.
function(vx_automoc_where_needed)
    get_property(targets GLOBAL PROPERTY VX_MOC_CANDIDATES)
    foreach(target IN LISTS targets)
        get_target_property(sources ${target} SOURCES)
        get_target_property(dir ${target} SOURCE_DIR)
        set(needed OFF)
        foreach(source IN LISTS sources)
            if(source MATCHES "\\$<")
                set(needed ON)
                break()
            endif()
            get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${dir}")
            get_filename_component(folder "${path}" DIRECTORY)
            get_filename_component(stem "${path}" NAME_WE)
            foreach(file "${path}" "${folder}/${stem}.h" "${folder}/${stem}_p.h"
                    "${folder}/${stem}.hpp")
                if(EXISTS "${file}")
                    file(STRINGS "${file}" hits LIMIT_COUNT 1
                         REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|moc_|\\.moc")
                    if(hits)
                        set(needed ON)
                        break()
                    endif()
                endif()
            endforeach()
            if(needed)
                break()
            endif()
        endforeach()
        if(NOT needed)
            set_target_properties(${target} PROPERTIES AUTOMOC OFF)
        endif()
    endforeach()
endfunction()
