#ifndef GPIOCONTROLLER_H
#define GPIOCONTROLLER_H

// Writer of the board's sysfs GPIO lines and PWM outputs: the Peltier block
// (PWM chip 5), the heated lid (chip 6), the heat-sink fan (chip 7) and the
// photodiode multiplexer. Stateless: every call opens, writes and closes the
// files it needs, so any number of instances may be used from any thread.
class GpioController
{
public:
    void StartGpio(unsigned char pin);
    void ProcGpio(unsigned char pin, unsigned char value);
    void Controlchannel(unsigned char channel);

    void procPWM(unsigned int period, unsigned int duty);
    void procLidPWM(int period, int duty);
    void procFunPWM(unsigned int period, unsigned int duty);

    void StopProcPWM();
    void StopLidPWM();
    void StopProcFunPWM();

    // Exports a line unless its sysfs directory is already there. The note
    // about the export goes to standard output, or to the debug log when asked.
    void exportIfMissing(unsigned char pin, bool noteInDebugLog = false);
};

#endif
