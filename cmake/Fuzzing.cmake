# The fuzz tree: the portable core instrumented for libFuzzer's coverage feedback and checked by
# AddressSanitizer and UndefinedBehaviorSanitizer; only the fuzz targets link the fuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "MIRABO_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
endif()
if(MIRABO_WINDOWS)
  message(FATAL_ERROR "MIRABO_FUZZ is for a native build")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
