<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Common</name>
    <message>
        <source>西班牙</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>Inglés</translation>
    </message>
</context>
<context>
    <name>SystemSetWidget</name>
    <message>
        <source>静音</source>
        <translation>Silencio</translation>
    </message>
</context>
</TS>
