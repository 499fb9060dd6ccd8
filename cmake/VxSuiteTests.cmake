# Runs when ctest reads the tests: adds one test per GoogleTest suite of one test program, so that
# a program starts once per suite rather than once per test case (a sanitized program costs about
# a second of processor time to start). A failing suite's output names the failing cases.
# Set by the caller: VX_EXE, VX_LABEL, VX_TIMEOUT, VX_DIR, VX_OUT, and VX_BACKEND ("-", or
# "postgresql" for the run with the stores on the test server: its tests are named and labelled
# "postgresql" apart from the first run's), VX_SUITES (that run's suites, comma-separated; all
# when empty).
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
# The list stays as long as the program has not been built anew.
if(EXISTS "${VX_OUT}" AND "${VX_OUT}" IS_NEWER_THAN "${VX_EXE}")
    return()
endif()
execute_process(COMMAND "${VX_EXE}" --gtest_list_tests
                WORKING_DIRECTORY "${VX_DIR}"
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 120)
set(script "")
if(NOT rc EQUAL 0)
    # The listing itself failed: one test that shows why.
    message(WARNING "${VX_EXE} --gtest_list_tests: ${rc}\n${errors}")
    string(APPEND script
        "add_test(\"${prefix}${VX_LABEL}:listing\" \"${VX_EXE}\" --gtest_list_tests)\n")
else()
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
        # Suite lines start in the first column and end in '.', maybe with "  # TypeParam…".
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            set(suite "${CMAKE_MATCH_1}")
            if(only AND NOT suite IN_LIST only)
                continue()
            endif()
            set(name "${prefix}${VX_LABEL}:${suite}")
            string(APPEND script
                "add_test([==[${name}]==] [==[${VX_EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
                "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${labels}]==] "
                "TIMEOUT ${VX_TIMEOUT} WORKING_DIRECTORY [==[${VX_DIR}]==] "
                "ENVIRONMENT [==[${env}]==])\n")
        endif()
    endforeach()
endif()
file(WRITE "${VX_OUT}" "${script}")
