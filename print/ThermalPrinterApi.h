#ifndef THERMALPRINTERAPI_H
#define THERMALPRINTERAPI_H

// Our own implementation of the thermal-printer driver interface that the
// built-in printer back-end calls: plain C functions on one serial port at a
// time, speaking ESC/POS to a printer with a 384-dot head.
//
// The device path is mapped through SysRoot, so under a simulated root the
// port is "$PCR_ROOT/dev/ttymxc1", usually a pty whose other end the
// simulator or a test holds. The port is put in raw mode at open. Writes give
// up after kThermalWriteTimeoutMs without progress; a status query waits at
// most kThermalReplyTimeoutMs for its one reply byte. Replies are read in the
// order the queries were sent; input is not flushed before a query.
//
// Bytes on the wire:
//   reset                      1B 40
//   real-time status, type n   10 04 n        (reply: one status byte)
//   print and feed n lines     1B 64 n
//   raster image band          1D 76 30 00 xL xH yL yH, then rows of
//                              (width + 7) / 8 bytes, bit 7 leftmost, 1 = dot
//   print mode (text)          1B 21 n
//   Chinese print mode         1C 21 n
//   justification              1B 61 n
//   absolute position          1B 24 nL nH
//   cut                        1D 56 m [n]
//
// Results: 0 (or a status value) on success, negative on failure.

#ifdef __cplusplus
extern "C" {
#endif

// Opens the port (any port opened before is closed first). 0 or -1.
int Sprt_serial_open(const char *device);
// 9600, 19200, 38400, 57600 or 115200 bits per second; -1 for other rates or
// no open port. A port that is not a terminal accepts any listed rate.
int Sprt_set_speed(int baud);
// Data bits 5 to 8, stop bits 1 or 2, parity 'N', 'E' or 'O'. 0 or -1.
int Sprt_set_parity(int dataBits, int stopBits, int parity);
// 0 or -1 when no port was open.
int Sprt_serial_close(void);

int POS_Control_ReSet(void);
// Asks real-time status `type` (1 printer, 2 off-line cause, 3 error cause,
// 4 paper roll). 1 when the reply shows the printer not ready for that type
// (off line; cover open, paper stop or error; cutter, unrecoverable or
// auto-recoverable error; paper out), 0 when it is ready, -1 when the type
// is unknown, nothing answered in time or the reply is not a status byte.
int POS_Status_RTQueryTypeStatus(int type);
// 0 no error, 1 an error is reported, -1 no usable reply.
int QueryErrState(void);
// Prints a bitmap file (any format QImageReader reads; BMP in this system).
// Wider images are scaled down to the head width, keeping the aspect ratio;
// a pixel darker than mid-grey is a dot. 0, -1 unreadable file, -2 port error.
int POS_Output_PrintBmpDirect(const char *path);
// Prints what is buffered and feeds `lines` (0 to 255) lines.
int POS_Output_PrintBuffAndFeedLines(int lines);

// Text mode: font (0 A, 1 B), bold, double height, double width, underline
// (each 0 or 1).
int POS_Control_SetPrintFontE(int font, int bold, int doubleHeight, int doubleWidth, int underline);
// Chinese characters: double width, double height, underline (each 0 or 1).
int POS_Control_SetPrintFontC(int doubleWidth, int doubleHeight, int underline);
// Sends the bytes of a NUL-terminated text as they are.
int POS_Output_PrintString(const char *text);
// 0 left, 1 centre, 2 right.
int POS_Control_AlignType(int align);
// Dots from the left margin, 0 to 65535.
int POS_Control_SetPrintPosition(int dots);
// Mode 0 or 1 (full, partial) or 48, 49; 65 or 66 feed `feed` dots first.
int POS_Control_CutPaper(int mode, int feed);

#ifdef __cplusplus
}

// Head width of the printer in dots.
constexpr int kThermalHeadDots = 384;
constexpr int kThermalWriteTimeoutMs = 5000;
constexpr int kThermalReplyTimeoutMs = 1000;
#endif

#endif
