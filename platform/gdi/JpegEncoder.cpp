/*
 * Converts a picture to 8-bit RGB and compresses it with libjpeg into a memory buffer, copied into
 * a string on success. A fatal library error jumps from JumpBack to the setjmp in Compress, which
 * then returns false. The Compression object lives in Encode's frame, so its destructor releases
 * the compressor and buffer whether compression finished or jumped out.
 */
#include "platform/gdi/JpegEncoder.h"

#include <QImage>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

namespace plat::gdi {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back here.
struct ErrorManager {
    // Must stay first: info->err points at it, and JumpBack casts that pointer back to the whole
    // ErrorManager.
    jpeg_error_mgr library;
    std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->back, 1);
}

// Warnings and trace messages are dropped instead of printed.
void Quiet(j_common_ptr, int) {}

struct Compression {
    jpeg_compress_struct info{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Runs after success or after a jump, freeing the buffer jpeg_mem_dest allocated.
    ~Compression() {
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }
};

// Runs the library on the rows; no object with a destructor lives in this frame (longjmp crosses it).
bool Compress(Compression& compression, ErrorManager& errors, const QImage& rgb, int quality) {
    jpeg_compress_struct& info = compression.info;
    info.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = JumpBack;
    errors.library.emit_message = Quiet;
    // setjmp returns nonzero only when JumpBack lands here after a fatal error.
    if (setjmp(errors.back) != 0) {
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &compression.buffer, &compression.size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE keeps the quantization tables within baseline limits.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows but only reads them; RGB888 rows already hold the red,
        // green, blue order JCS_RGB expects.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

std::string JpegEncoder::Encode(const QImage& picture, int32_t quality) {
    if (picture.isNull()) {
        return {};
    }
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) {
        return {};
    }
    Compression compression;
    ErrorManager errors{};
    if (!Compress(compression, errors, rgb, std::clamp<int32_t>(quality, 0, 100))) {
        return {};
    }
    // The bytes are copied before the buffer is freed with Compression.
    return {reinterpret_cast<const char*>(compression.buffer), compression.size};
}

} // namespace plat::gdi
