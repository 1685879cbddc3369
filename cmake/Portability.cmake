# Floating point gives the same bits on x86-64 and arm64: GCC (and Clang for Android) would fuse
# a * b + c into one rounding where the processor has a fused multiply-add, which arm64 always
# has and baseline x86-64 does not, so easing curves, tweens and the generated sounds would
# differ in their last bits between a desktop run and the phone.
add_compile_options(-ffp-contract=off)
