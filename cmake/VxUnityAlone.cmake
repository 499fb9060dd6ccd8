# Sources compiled on their own in a unity build: a file-local name of theirs (a helper in an
# anonymous namespace, a constant) is also defined by another file of the same target, so the two
# cannot share a batch. A new file that collides goes here, or its local name gets a distinct one.
set(VX_UNITY_ALONE
)

# Test sources compiled on their own in a host of several folders' tests (VX_TEST_HOSTS): a local
# name of theirs is also defined by another folder's test file that would share its batch. The
# hosts are targets of the top folder, so the mark is set there only.
set(VX_HOST_UNITY_ALONE
)
if(VX_TEST_HOSTS)
    list(TRANSFORM VX_HOST_UNITY_ALONE PREPEND "${CMAKE_SOURCE_DIR}/" OUTPUT_VARIABLE vx_host_alone)
    set_source_files_properties(${vx_host_alone} DIRECTORY "${CMAKE_SOURCE_DIR}"
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()

# Source properties hold per folder: marks the files in every folder that may build them.
function(vx_unity_alone dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        vx_unity_alone("${sub}")
    endforeach()
    list(TRANSFORM VX_UNITY_ALONE PREPEND "${CMAKE_SOURCE_DIR}/" OUTPUT_VARIABLE files)
    set_source_files_properties(${files} DIRECTORY "${dir}"
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
