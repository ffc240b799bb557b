# Sanitizer flags for the whole tree (tests, libraries and the core alike). The tests' waits for what
# should come soon, and the time each test may take (TOVRIN_TEST_TIMEOUT, seconds), are longer by
# TOVRIN_TEST_SLOWDOWN, as the sanitizers slow media pipelines down.
set(TOVRIN_TEST_SLOWDOWN 1)
# UBSan's "undefined" leaves out the float checks: a float division by zero and a float-to-integer
# cast out of the target's range are faults on hostile or edge input here, so they are checked too.
set(TOVRIN_UBSAN_CHECKS undefined,float-divide-by-zero,float-cast-overflow)
if(TOVRIN_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,${TOVRIN_UBSAN_CHECKS} -fno-omit-frame-pointer
                        -fno-sanitize-recover=${TOVRIN_UBSAN_CHECKS})
    add_link_options(-fsanitize=address,${TOVRIN_UBSAN_CHECKS})
    set(TOVRIN_TEST_SLOWDOWN 2)
elseif(TOVRIN_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    set(TOVRIN_TEST_SLOWDOWN 4)
elseif(NOT TOVRIN_SANITIZE STREQUAL "")
    message(FATAL_ERROR "TOVRIN_SANITIZE must be empty, address or thread")
endif()
math(EXPR TOVRIN_TEST_TIMEOUT "120 * ${TOVRIN_TEST_SLOWDOWN}")
