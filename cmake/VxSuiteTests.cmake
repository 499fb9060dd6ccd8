# Runs when ctest reads the tests: adds one test per group of VX_GROUP consecutive GoogleTest
# suites of one test program (its files' neighbours), named "<label>:<suite>+<suite>...", so that
# a program starts once per group rather than once per test case or suite: a sanitized process
# costs a few tenths of a second of processor time to start and to fault in its allocator's
# memory. A failing group's output names the failing cases.
# Set by the caller: VX_EXE, VX_LABEL, VX_TIMEOUT, VX_DIR, VX_OUT, VX_GROUP, and VX_BACKEND ("-",
# or "postgresql" for the run with the stores on the test server: its tests are named and
# labelled "postgresql" apart from the first run's), VX_SUITES (that run's suites,
# comma-separated; all when empty). For a host of several folders' tests also VX_FILES (this
# folder's test files, relative to VX_SOURCE_DIR) and VX_BUILD_DIR.
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST) in a script run with -P
set(env "QT_QPA_PLATFORM=offscreen;VX_TEST_LABEL=${VX_LABEL}")
set(prefix "")
set(labels "${VX_LABEL}")
if(DEFINED VX_BACKEND AND NOT VX_BACKEND STREQUAL "-")
    string(APPEND env ";VX_TEST_BACKEND=${VX_BACKEND}")
    set(prefix "${VX_BACKEND}:")
    set(labels "${VX_BACKEND}")
    if(VX_SUITES)
        string(REPLACE "," ";" only "${VX_SUITES}")
    endif()
endif()
if(NOT EXISTS "${VX_EXE}")
    file(WRITE "${VX_OUT}" "add_test(\"${prefix}${VX_LABEL}:NOT_BUILT\" \"${VX_EXE}\")\n")
    return()
endif()
if(NOT VX_GROUP GREATER 0)
    set(VX_GROUP 1)
endif()
# The list stays as long as neither the program nor this script changed and the groups keep
# their size.
set(stamp "# ${VX_GROUP} suites a test")
if(EXISTS "${VX_OUT}" AND "${VX_OUT}" IS_NEWER_THAN "${VX_EXE}" AND
   "${VX_OUT}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}" AND
   (NOT DEFINED VX_FILES OR "${VX_OUT}" IS_NEWER_THAN "${VX_FILES}"))
    file(STRINGS "${VX_OUT}" first LIMIT_COUNT 1)
    if(first STREQUAL stamp)
        return()
    endif()
endif()
if(DEFINED VX_FILES)
    # A host of several folders' tests (VX_TEST_HOSTS): its listing names each case's file, and
    # this folder's cases are those of its own files. The listing is read once for all folders.
    set(xml "${VX_EXE}_tests.xml")
    set(rc 0)
    if(NOT EXISTS "${xml}" OR NOT "${xml}" IS_NEWER_THAN "${VX_EXE}")
        execute_process(COMMAND "${VX_EXE}" --gtest_list_tests "--gtest_output=xml:${xml}.new"
                        WORKING_DIRECTORY "${VX_DIR}" OUTPUT_QUIET
                        ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 120)
        if(rc EQUAL 0)
            file(RENAME "${xml}.new" "${xml}")
        endif()
    endif()
    set(listing "")
    if(rc EQUAL 0)
        file(STRINGS "${VX_FILES}" own)
        file(STRINGS "${xml}" entries REGEX "<testsuite name=|<testcase name=")
        # The listing in GoogleTest's text form, limited to this folder's cases: a suite whose
        # cases are all here is listed as a suite, one split between folders case by case.
        set(suite "")
        set(cases "")
        set(all ON)
        macro(vx_end_suite)
            if(cases)
                if(all)
                    string(APPEND listing "${suite}.\n")
                    foreach(c IN LISTS cases)
                        string(APPEND listing "  ${c}\n")
                    endforeach()
                else()
                    foreach(c IN LISTS cases)
                        string(APPEND listing "${suite}.${c}.\n  ${c}\n")
                    endforeach()
                endif()
            endif()
            set(cases "")
            set(all ON)
        endmacro()
        foreach(entry IN LISTS entries)
            if(entry MATCHES "<testsuite name=\"([^\"]*)\"")
                vx_end_suite()
                set(suite "${CMAKE_MATCH_1}")
            elseif(entry MATCHES "<testcase name=\"([^\"]*)\".* file=\"([^\"]*)\"")
                set(name "${CMAKE_MATCH_1}")
                set(file "${CMAKE_MATCH_2}")
                # A source compiled on its own is named relative to the build folder.
                if(file MATCHES "^[.][.]?/")
                    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${VX_BUILD_DIR}")
                endif()
                string(REPLACE "${VX_SOURCE_DIR}/" "" file "${file}")
                if(file IN_LIST own)
                    list(APPEND cases "${name}")
                else()
                    set(all OFF)
                endif()
            endif()
        endforeach()
        vx_end_suite()
    endif()
else()
    execute_process(COMMAND "${VX_EXE}" --gtest_list_tests
                    WORKING_DIRECTORY "${VX_DIR}"
                    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 120)
endif()
set(script "${stamp}\n")
# Adds the test of the suites in `group`.
function(vx_add_group)
    if(NOT group)
        return()
    endif()
    list(JOIN group "+" names)
    # A suite's name has no dot; a host's case of a suite split between folders has one.
    list(TRANSFORM group APPEND ".*" REGEX "^[^.]*$")
    list(JOIN group ":" filter)
    set(name "${prefix}${VX_LABEL}:${names}")
    string(APPEND script
        "add_test([==[${name}]==] [==[${VX_EXE}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${labels}]==] "
        "TIMEOUT ${VX_TIMEOUT} COST ${cases} WORKING_DIRECTORY [==[${VX_DIR}]==] "
        "ENVIRONMENT [==[${env}]==])\n")
    set(script "${script}" PARENT_SCOPE)
    set(group "" PARENT_SCOPE)
    set(cases 0 PARENT_SCOPE)
endfunction()
if(NOT rc EQUAL 0)
    # The listing itself failed: one test that shows why.
    message(WARNING "${VX_EXE} --gtest_list_tests: ${rc}\n${errors}")
    string(APPEND script
        "add_test(\"${prefix}${VX_LABEL}:listing\" \"${VX_EXE}\" --gtest_list_tests)\n")
else()
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    # Until ctest has timed a first run, the groups with the most cases start first.
    set(cases 0)
    set(counting OFF)
    foreach(line IN LISTS lines)
        # Suite lines start in the first column and end in '.', maybe with "  # TypeParam…".
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            list(LENGTH group n)
            if(n GREATER_EQUAL VX_GROUP)
                vx_add_group()
            endif()
            set(suite "${CMAKE_MATCH_1}")
            set(counting OFF)
            string(REGEX REPLACE "[.].*" "" base "${suite}")
            if(only AND NOT base IN_LIST only)
                continue()
            endif()
            set(counting ON)
            list(APPEND group "${suite}")
        elseif(counting AND line MATCHES "^  [^ ]")
            math(EXPR cases "${cases} + 1")
        endif()
    endforeach()
    vx_add_group()
endif()
file(WRITE "${VX_OUT}" "${script}")
