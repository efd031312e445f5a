#ifndef WORKEVENTID_H
#define WORKEVENTID_H

// Events handed to serialEventHandle(int, QVariant). Events of the serial link
// carry the whole received frame (0xFA ... 0xFB) as a QByteArray: the reply's
// command code is byte 6 and its first payload byte is byte 7.
enum WorkEventId : int {
    WS_LOWER_INIT = 3,              // lower-board initialisation result (int, 0 = done)
    WS_DEVICE_INFO = 4,             // reply 0x81
    WS_REPLY_0x82 = 5,
    WS_PRINT_DONE = 6,              // no print job pending any more; QVariant(0)
    WS_GET_TIMES = 7,               // run time + 10 s, or -1
    WS_TIMESEQ_DONE = 9,            // reply 0x93; byte 7 == 1: sequence finished
    WS_TIMESEQ_TIMEOUT = 10,        // the run countdown reached 0
    WS_STOP_TEST_DONE = 11,         // reply 0x92
    WS_ITEM_TEST_DATA = 12,         // data frame 0x91
    WS_REPLY_0x83 = 13,
    WS_FAN_TEST = 14,               // reply 0x80
    WS_TEMP_TEST = 15,              // reply 0x87
    WS_REPLY_0x86 = 16,
    WS_PD_GAIN = 17,                // reply 0xEE
    WS_ADC_TEST = 18,               // reply 0x95
    WS_SWITCH_TEST = 19,            // reply 0x84
    WS_LED_SET = 20,                // reply 0x88
    WS_LED_READ = 21,               // reply 0x85
    WS_LED_LEVEL = 22,              // reply 0x89
    WS_REPLY_0x90 = 23,
    WS_REPLY_0x96 = 24,
    WS_TEMP_VALUE = 25,             // temperature for the info bar; goes no further
    WS_TOUCH_CALIBRATION = 26,      // calibration result (int)
    WS_UDISK_CHECK = 27,            // USB stick present (bool)
    WS_PRINTER_CHECK = 28,          // USB printer present (bool)
    WS_CMD_ACK_ERR = 29,            // negative acknowledgement; error code in byte 7
    WS_MEASURE_30 = 30,             // handled by the measure screen, raised by nothing
    WS_MCU_UPDATE_DATA = 31,        // reply 0x98
    WS_MCU_UPDATE_CHECK = 32        // reply 0x99
};

// Position of the first payload byte (the error code of an acknowledgement,
// the status of a reply) in a received frame.
constexpr int WS_FRAME_STATUS_BYTE = 7;

#endif
