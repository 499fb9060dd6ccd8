# Runs when ctest reads the tests: adds one test per GoogleTest suite of one test program, so that
# a program starts once per suite rather than once per test case (a sanitized program costs about
# a second of processor time to start). A failing suite's output names the failing cases.
# Set by the caller: VX_EXE, VX_LABEL, VX_TIMEOUT, VX_DIR, VX_OUT.
set(env "QT_QPA_PLATFORM=offscreen;VX_TEST_LABEL=${VX_LABEL}")
if(NOT EXISTS "${VX_EXE}")
    file(WRITE "${VX_OUT}" "add_test(\"${VX_LABEL}:NOT_BUILT\" \"${VX_EXE}\")\n")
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
    string(APPEND script "add_test(\"${VX_LABEL}:listing\" \"${VX_EXE}\" --gtest_list_tests)\n")
else()
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
        # Suite lines start in the first column and end in '.', maybe with "  # TypeParam…".
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            set(suite "${CMAKE_MATCH_1}")
            set(name "${VX_LABEL}:${suite}")
            string(APPEND script
                "add_test([==[${name}]==] [==[${VX_EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
                "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${VX_LABEL}]==] "
                "TIMEOUT ${VX_TIMEOUT} WORKING_DIRECTORY [==[${VX_DIR}]==] "
                "ENVIRONMENT [==[${env}]==])\n")
        endif()
    endforeach()
endif()
file(WRITE "${VX_OUT}" "${script}")
