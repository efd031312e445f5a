<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
<context>
    <name>AccessCodeDialog</name>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>AgentManageWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>数据管理</source>
        <translation>Gestión de datos</translation>
    </message>
    <message>
        <source>清空仪器数据</source>
        <translation>Borrar datos del equipo</translation>
    </message>
    <message>
        <source>清空云端数据</source>
        <translation>Borrar datos en la nube</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Grupos de pruebas</translation>
    </message>
    <message>
        <source>宠物</source>
        <translation>Mascotas</translation>
    </message>
    <message>
        <source>大动物</source>
        <translation>Ganado</translation>
    </message>
    <message>
        <source>异宠</source>
        <translation>Exóticos</translation>
    </message>
    <message>
        <source>虾</source>
        <translation>Camarón</translation>
    </message>
    <message>
        <source>鱼</source>
        <translation>Peces</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Equinos</translation>
    </message>
    <message>
        <source>维护</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>是否要删除数据库!</source>
        <translation>¿Borrar la base de datos?</translation>
    </message>
    <message>
        <source>清空仪器数据失败!</source>
        <translation>¡No se pudieron borrar los datos del equipo!</translation>
    </message>
    <message>
        <source>删除了数据库文件，仪器即将重启！</source>
        <translation>Se borró la base de datos. ¡El equipo se reiniciará ahora!</translation>
    </message>
    <message>
        <source>是否要删除服务器仪器数据!</source>
        <translation>¿Borrar los datos de este equipo en el servidor?</translation>
    </message>
    <message>
        <source>清除服务器数据成功!</source>
        <translation>¡Datos del servidor borrados!</translation>
    </message>
</context>
<context>
    <name>ButtunTest</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <source>西班牙</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>记录仪</source>
        <translation>Impresora integrada</translation>
    </message>
    <message>
        <source>打印机</source>
        <translation>Impresora USB</translation>
    </message>
    <message>
        <source>PCL打印机</source>
        <translation>Impresora PCL</translation>
    </message>
    <message>
        <source>手动打印</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>实时打印</source>
        <translation>En tiempo real</translation>
    </message>
    <message>
        <source>白蛋白</source>
        <translation>Albúmina</translation>
    </message>
    <message>
        <source>碱性磷酸酶</source>
        <translation>Fosfatasa alcalina</translation>
    </message>
    <message>
        <source>谷丙转氨酶</source>
        <translation>Alanina aminotransferasa</translation>
    </message>
    <message>
        <source>淀粉酶</source>
        <translation>Amilasa</translation>
    </message>
    <message>
        <source>谷草转氨酶</source>
        <translation>Aspartato aminotransferasa</translation>
    </message>
    <message>
        <source>α冠状病毒I型</source>
        <translation>Alfacoronavirus 1</translation>
    </message>
    <message>
        <source>α冠状病毒
I型</source>
        <translation>Alfacorona-
virus 1</translation>
    </message>
    <message>
        <source>猫细小病毒</source>
        <translation>Parvovirus felino</translation>
    </message>
    <message>
        <source>猫杯状病毒</source>
        <translation>Calicivirus felino</translation>
    </message>
    <message>
        <source>猫疱疹病毒I型</source>
        <translation>Herpesvirus felino 1</translation>
    </message>
    <message>
        <source>猫疱疹病毒
I型</source>
        <translation>Herpesvirus
felino 1</translation>
    </message>
    <message>
        <source>支原体</source>
        <translation>Mycoplasma</translation>
    </message>
    <message>
        <source>衣原体</source>
        <translation>Chlamydia</translation>
    </message>
    <message>
        <source>弓形虫</source>
        <translation>Toxoplasma</translation>
    </message>
    <message>
        <source>贾第鞭毛虫</source>
        <translation>Giardia</translation>
    </message>
    <message>
        <source>隐孢子虫</source>
        <translation>Cryptosporidium</translation>
    </message>
    <message>
        <source>汉赛巴尔通体</source>
        <translation>Bartonella henselae</translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒</source>
        <translation>Virus inmunodef. felina</translation>
    </message>
    <message>
        <source>猫白血病病毒</source>
        <translation>Virus leucemia felina</translation>
    </message>
    <message>
        <source>莱姆病病原体</source>
        <translation>Borrelia (Lyme)</translation>
    </message>
    <message>
        <source>猫杯状病毒/猫疱疹病毒I型</source>
        <translation>FCV/FHV-1</translation>
    </message>
    <message>
        <source>细小病毒/α冠状病毒I型</source>
        <translation>Parvovirus/Alfa-CoV 1</translation>
    </message>
    <message>
        <source>细小病毒
α冠状病毒I型</source>
        <translation>Parvovirus
Alfa-CoV 1</translation>
    </message>
    <message>
        <source>犬细小病毒</source>
        <translation>Parvovirus canino</translation>
    </message>
    <message>
        <source>巴贝斯虫</source>
        <translation>Babesia</translation>
    </message>
    <message>
        <source>犬瘟热病毒</source>
        <translation>Virus moquillo canino</translation>
    </message>
    <message>
        <source>犬副流感病毒</source>
        <translation>Parainfluenza canina</translation>
    </message>
    <message>
        <source>钩端螺旋体</source>
        <translation>Leptospira</translation>
    </message>
    <message>
        <source>犬轮状病毒</source>
        <translation>Rotavirus canino</translation>
    </message>
    <message>
        <source>犬腺病毒I型</source>
        <translation>Adenovirus canino 1</translation>
    </message>
    <message>
        <source>犬腺病毒II型</source>
        <translation>Adenovirus canino 2</translation>
    </message>
    <message>
        <source>心丝虫</source>
        <translation>Dirofilaria</translation>
    </message>
    <message>
        <source>埃里希氏体</source>
        <translation>Ehrlichia</translation>
    </message>
    <message>
        <source>衣原体/支原体</source>
        <translation>Chlamydia/Mycoplasma</translation>
    </message>
    <message>
        <source>衣原体
支原体</source>
        <translation>Chlamydia
Mycoplasma</translation>
    </message>
    <message>
        <source>钩端螺旋体/弓形虫</source>
        <translation>Leptospira/Toxoplasma</translation>
    </message>
    <message>
        <source>钩端螺旋体
弓形虫</source>
        <translation>Leptospira
Toxoplasma</translation>
    </message>
    <message>
        <source>布鲁氏杆菌</source>
        <translation>Brucella</translation>
    </message>
    <message>
        <source>波氏杆菌</source>
        <translation>Bordetella</translation>
    </message>
    <message>
        <source>猫疱疹病毒</source>
        <translation>Herpesvirus
felino</translation>
    </message>
    <message>
        <source>细小病毒</source>
        <translation>Parvovirus</translation>
    </message>
    <message>
        <source>狂犬病毒</source>
        <translation>Virus de la rabia</translation>
    </message>
    <message>
        <source>胎儿三毛滴虫</source>
        <translation>Tritrichomonas foetus</translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒/猫白血病病毒</source>
        <translation>FIV/FeLV</translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒
猫白血病病毒</source>
        <translation>FIV
FeLV</translation>
    </message>
    <message>
        <source>非洲猪瘟病毒</source>
        <translation>Peste porcina africana</translation>
    </message>
    <message>
        <source>猫呼吸道四项</source>
        <translation>Respiratorio felino 4</translation>
    </message>
    <message>
        <source>猫呼吸道五项</source>
        <translation>Respiratorio felino 5</translation>
    </message>
    <message>
        <source>猫艾滋/白血/传腹</source>
        <translation>FIV/FeLV/PIF</translation>
    </message>
    <message>
        <source>猪伪狂犬病毒(gB基因)</source>
        <translation>Aujeszky (gen gB)</translation>
    </message>
    <message>
        <source>猪伪狂犬病毒
(gB基因)</source>
        <translation>Aujeszky
(gen gB)</translation>
    </message>
    <message>
        <source>口蹄疫病毒(通用型)</source>
        <translation>Fiebre aftosa (pan)</translation>
    </message>
    <message>
        <source>口蹄疫病毒
(通用型)</source>
        <translation>Fiebre aftosa
(pan)</translation>
    </message>
    <message>
        <source>猪圆环病毒2型</source>
        <translation>Circovirus porcino 2</translation>
    </message>
    <message>
        <source>猪繁殖与呼吸综合征(通用型)</source>
        <translation>PRRSV (pan)</translation>
    </message>
    <message>
        <source>猪繁殖与呼吸
综合征(通用型)</source>
        <translation>PRRSV
(pan)</translation>
    </message>
    <message>
        <source>汉赛巴尔通体/弓形虫</source>
        <translation>B. henselae/Toxoplasma</translation>
    </message>
    <message>
        <source>汉赛巴尔通体
弓形虫</source>
        <translation>B. henselae
Toxoplasma</translation>
    </message>
    <message>
        <source>贾第鞭毛虫/胎儿三毛滴虫</source>
        <translation>Giardia/T. foetus</translation>
    </message>
    <message>
        <source>贾第鞭毛虫
胎儿三毛滴虫</source>
        <translation>Giardia
T. foetus</translation>
    </message>
    <message>
        <source>犬巴贝斯虫/吉氏巴贝斯虫</source>
        <translation>B. canis/B. gibsoni</translation>
    </message>
    <message>
        <source>犬巴贝斯虫
吉氏巴贝斯虫</source>
        <translation>B. canis
B. gibsoni</translation>
    </message>
    <message>
        <source>犬巴贝斯虫</source>
        <translation>Babesia canis</translation>
    </message>
    <message>
        <source>吉氏巴贝斯虫</source>
        <translation>Babesia gibsoni</translation>
    </message>
    <message>
        <source>猫消化道四项</source>
        <translation>Digestivo felino 4</translation>
    </message>
    <message>
        <source>幽门螺旋杆菌</source>
        <translation>Helicobacter</translation>
    </message>
    <message>
        <source>人宠共患六项</source>
        <translation>Zoonosis 6</translation>
    </message>
    <message>
        <source>汉赛巴尔通体/心丝虫</source>
        <translation>B. henselae/Dirofilaria</translation>
    </message>
    <message>
        <source>汉赛巴尔通体
心丝虫</source>
        <translation>B. henselae
Dirofilaria</translation>
    </message>
    <message>
        <source>犬贫血六项</source>
        <translation>Anemia canina 6</translation>
    </message>
    <message>
        <source>莱姆病病原体/埃里希氏体</source>
        <translation>Borrelia/Ehrlichia</translation>
    </message>
    <message>
        <source>莱姆病病原体
埃里希氏体</source>
        <translation>Borrelia
Ehrlichia</translation>
    </message>
    <message>
        <source>无形体/嗜血支原体</source>
        <translation>Anaplasma/Hemoplasma</translation>
    </message>
    <message>
        <source>无形体
嗜血支原体</source>
        <translation>Anaplasma
Hemoplasma</translation>
    </message>
    <message>
        <source>无形体</source>
        <translation>Anaplasma</translation>
    </message>
    <message>
        <source>嗜血支原体</source>
        <translation>Hemoplasma</translation>
    </message>
    <message>
        <source>犬血液寄生虫四项</source>
        <translation>Hemoparásitos caninos 4</translation>
    </message>
    <message>
        <source>无形体/心丝虫</source>
        <translation>Anaplasma/Dirofilaria</translation>
    </message>
    <message>
        <source>无形体
心丝虫</source>
        <translation>Anaplasma
Dirofilaria</translation>
    </message>
    <message>
        <source>犬消化道四项</source>
        <translation>Digestivo canino 4</translation>
    </message>
    <message>
        <source>贾第鞭毛虫/隐孢子虫</source>
        <translation>Giardia/Cryptosporidium</translation>
    </message>
    <message>
        <source>贾第鞭毛虫
隐孢子虫</source>
        <translation>Giardia
Cryptosporidium</translation>
    </message>
    <message>
        <source>犬呼吸道四项</source>
        <translation>Respiratorio canino 4</translation>
    </message>
    <message>
        <source>犬瘟热病毒/犬腺病毒II型</source>
        <translation>CDV/CAV-2</translation>
    </message>
    <message>
        <source>犬瘟热病毒
犬腺病毒II型</source>
        <translation>CDV
CAV-2</translation>
    </message>
    <message>
        <source>犬副流感病毒/波氏杆菌</source>
        <translation>CPIV/Bordetella</translation>
    </message>
    <message>
        <source>犬副流感病毒
波氏杆菌</source>
        <translation>CPIV
Bordetella</translation>
    </message>
    <message>
        <source>鹦鹉博尔纳病毒</source>
        <translation>Bornavirus aviar</translation>
    </message>
    <message>
        <source>鹦鹉
博尔纳病毒</source>
        <translation>Bornavirus
aviar</translation>
    </message>
    <message>
        <source>鹦鹉喙羽病病毒</source>
        <translation>Virus pico y pluma</translation>
    </message>
    <message>
        <source>鹦鹉
喙羽病病毒</source>
        <translation>Virus pico
y pluma</translation>
    </message>
    <message>
        <source>禽多瘤病毒</source>
        <translation>Poliomavirus aviar</translation>
    </message>
    <message>
        <source>猫口炎四项</source>
        <translation>Estomatitis felina 4</translation>
    </message>
    <message>
        <source>猫贫血四项</source>
        <translation>Anemia felina 4</translation>
    </message>
    <message>
        <source>汉赛巴尔通体/嗜血支原体</source>
        <translation>B. henselae/Hemoplasma</translation>
    </message>
    <message>
        <source>汉赛巴尔通体
嗜血支原体</source>
        <translation>B. henselae
Hemoplasma</translation>
    </message>
    <message>
        <source>鹦鹉热衣原体</source>
        <translation>Chlamydia psittaci</translation>
    </message>
    <message>
        <source>鹦鹉疱疹病毒</source>
        <translation>Herpesvirus psitácido</translation>
    </message>
    <message>
        <source>鸽新城疫病毒</source>
        <translation>Newcastle (paloma)</translation>
    </message>
    <message>
        <source>貂阿留申病毒</source>
        <translation>Aleutiana del visón</translation>
    </message>
    <message>
        <source>鸽毛滴虫</source>
        <translation>Trichomonas gallinae</translation>
    </message>
    <message>
        <source>鸽圆环病毒</source>
        <translation>Circovirus de paloma</translation>
    </message>
    <message>
        <source>龟支原体</source>
        <translation>Mycoplasma de tortuga</translation>
    </message>
    <message>
        <source>蛇副黏病毒</source>
        <translation>Paramixovirus ofidio</translation>
    </message>
    <message>
        <source>龟疱疹病毒</source>
        <translation>Herpesvirus tortuga</translation>
    </message>
    <message>
        <source>副粘病毒/黄病毒</source>
        <translation>Paramixovirus/Flavivirus</translation>
    </message>
    <message>
        <source>副粘病毒
黄病毒</source>
        <translation>Paramixovirus
Flavivirus</translation>
    </message>
    <message>
        <source>副粘病毒</source>
        <translation>Paramixovirus</translation>
    </message>
    <message>
        <source>黄病毒</source>
        <translation>Flavivirus</translation>
    </message>
    <message>
        <source>兔脑炎微孢子虫</source>
        <translation>Encephalitozoon cuniculi</translation>
    </message>
    <message>
        <source>兔脑炎
微孢子虫</source>
        <translation>E. cuniculi</translation>
    </message>
    <message>
        <source>兔出血症病毒</source>
        <translation>Enf. hemorrágica conejo</translation>
    </message>
    <message>
        <source>貂细小病毒</source>
        <translation>Parvovirus del visón</translation>
    </message>
    <message>
        <source>貂瘟热病毒</source>
        <translation>Moquillo del visón</translation>
    </message>
    <message>
        <source>猪繁殖与呼吸综合征(变异株)</source>
        <translation>PRRSV (variante)</translation>
    </message>
    <message>
        <source>猪繁殖与呼吸
综合征(变异株)</source>
        <translation>PRRSV
(variante)</translation>
    </message>
    <message>
        <source>猪瘟病毒(通用型)</source>
        <translation>Peste porcina (pan)</translation>
    </message>
    <message>
        <source>猪瘟病毒
(通用型)</source>
        <translation>Peste porcina
(pan)</translation>
    </message>
    <message>
        <source>猪伪狂犬病毒(gE基因)</source>
        <translation>Aujeszky (gen gE)</translation>
    </message>
    <message>
        <source>猪伪狂犬病毒
(gE基因)</source>
        <translation>Aujeszky
(gen gE)</translation>
    </message>
    <message>
        <source>猪流行性腹泻病毒(通用型)</source>
        <translation>PEDV (pan)</translation>
    </message>
    <message>
        <source>猪流行性腹泻
病毒(通用型)</source>
        <translation>PEDV
(pan)</translation>
    </message>
    <message>
        <source>猪传染性胃肠炎病毒</source>
        <translation>TGEV</translation>
    </message>
    <message>
        <source>猪传染性
胃肠炎病毒</source>
        <translation>TGEV</translation>
    </message>
    <message>
        <source>猪链球菌2型</source>
        <translation>S. suis serotipo 2</translation>
    </message>
    <message>
        <source>乙型脑炎病毒(通用型)</source>
        <translation>Encefalitis jap. (pan)</translation>
    </message>
    <message>
        <source>乙型脑炎
病毒(通用型)</source>
        <translation>Encef. jap.
(pan)</translation>
    </message>
    <message>
        <source>猪细小病毒</source>
        <translation>Parvovirus porcino</translation>
    </message>
    <message>
        <source>猪Delta冠状病毒</source>
        <translation>Deltacoronavirus porcino</translation>
    </message>
    <message>
        <source>猪Delta
冠状病毒</source>
        <translation>PDCoV</translation>
    </message>
    <message>
        <source>副猪嗜血杆菌</source>
        <translation>Glaesserella parasuis</translation>
    </message>
    <message>
        <source>小反刍兽疫病毒</source>
        <translation>Virus PPR</translation>
    </message>
    <message>
        <source>牛结节性皮肤病病毒</source>
        <translation>Dermatosis nodular</translation>
    </message>
    <message>
        <source>牛结节性
皮肤病病毒</source>
        <translation>Dermatosis
nodular</translation>
    </message>
    <message>
        <source>丝状支原体丝状亚种SC型</source>
        <translation>M. mycoides SC</translation>
    </message>
    <message>
        <source>丝状支原体
丝状亚种SC型</source>
        <translation>M. mycoides
SC</translation>
    </message>
    <message>
        <source>利什曼原虫</source>
        <translation>Leishmania</translation>
    </message>
    <message>
        <source>犬血液寄生虫三项1</source>
        <translation>Hemoparásitos caninos 3-1</translation>
    </message>
    <message>
        <source>犬血液寄生虫三项2</source>
        <translation>Hemoparásitos caninos 3-2</translation>
    </message>
    <message>
        <source>犬新孢子虫</source>
        <translation>Neospora caninum</translation>
    </message>
    <message>
        <source>鸽腺病毒1型</source>
        <translation>Adenovirus paloma 1</translation>
    </message>
    <message>
        <source>鸽腺病毒2型</source>
        <translation>Adenovirus paloma 2</translation>
    </message>
    <message>
        <source>无形体/埃里希氏体</source>
        <translation>Anaplasma/Ehrlichia</translation>
    </message>
    <message>
        <source>无形体
埃里希氏体</source>
        <translation>Anaplasma
Ehrlichia</translation>
    </message>
    <message>
        <source>隐孢子虫/幽门螺旋杆菌</source>
        <translation>Cryptosporidium/Helicob.</translation>
    </message>
    <message>
        <source>隐孢子虫
幽门螺旋杆菌</source>
        <translation>Cryptosporidium
Helicobacter</translation>
    </message>
    <message>
        <source>鹦鹉喙羽病病毒/禽多瘤病毒</source>
        <translation>BFDV/APV</translation>
    </message>
    <message>
        <source>巴贝斯虫/莱姆病病原体</source>
        <translation>Babesia/Borrelia</translation>
    </message>
    <message>
        <source>巴贝斯虫
莱姆病病原体</source>
        <translation>Babesia
Borrelia</translation>
    </message>
    <message>
        <source>新犬血液寄生虫四项</source>
        <translation>Hemoparásitos caninos 4N</translation>
    </message>
    <message>
        <source>血管圆线虫</source>
        <translation>Angiostrongylus</translation>
    </message>
    <message>
        <source>Internal Control (IC)</source>
        <translation>Control interno (CI)</translation>
    </message>
    <message>
        <source>A型流感病毒</source>
        <translation>Influenza A</translation>
    </message>
    <message>
        <source>犬支原体</source>
        <translation>Mycoplasma cynos</translation>
    </message>
    <message>
        <source>犬疱疹病毒1型</source>
        <translation>Herpesvirus canino 1</translation>
    </message>
    <message>
        <source>犬呼吸道冠状病毒</source>
        <translation>Coronavirus resp. canino</translation>
    </message>
    <message>
        <source>犬肺炎病毒</source>
        <translation>Pneumovirus canino</translation>
    </message>
    <message>
        <source>犬瘟热病毒/犬副流感病毒</source>
        <translation>CDV/CPIV</translation>
    </message>
    <message>
        <source>犬瘟热病毒
犬副流感病毒</source>
        <translation>CDV
CPIV</translation>
    </message>
    <message>
        <source>犬支原体/A型流感病毒</source>
        <translation>M. cynos/Influenza A</translation>
    </message>
    <message>
        <source>犬支原体
A型流感病毒</source>
        <translation>M. cynos
Influenza A</translation>
    </message>
    <message>
        <source>犬呼吸道六项</source>
        <translation>Respiratorio canino 6</translation>
    </message>
    <message>
        <source>蛇隐孢子虫/蜥蜴隐孢子虫</source>
        <translation>C. serpentis/C. saurophilum</translation>
    </message>
    <message>
        <source>蛇隐孢子虫
蜥蜴隐孢子虫</source>
        <translation>C. serpentis
C. saurophilum</translation>
    </message>
    <message>
        <source>蛇隐孢子虫</source>
        <translation>Cryptosporidium serpentis</translation>
    </message>
    <message>
        <source>蜥蜴隐孢子虫</source>
        <translation>C. saurophilum</translation>
    </message>
    <message>
        <source>White Spot Syndrome Virus (WSSV)</source>
        <translation>Mancha blanca (WSSV)</translation>
    </message>
    <message>
        <source>EMS/AHPND</source>
        <translation>EMS/AHPND</translation>
    </message>
    <message>
        <source>Taura Syndrome Virus (TSV)</source>
        <translation>Síndrome de Taura (TSV)</translation>
    </message>
    <message>
        <source>Infectious Myonecrosis Virus (IMNV)</source>
        <translation>Mionecrosis infec. (IMNV)</translation>
    </message>
    <message>
        <source>Yellow Head Virus (YHV)</source>
        <translation>Cabeza amarilla (YHV)</translation>
    </message>
    <message>
        <source>Leam-Singh Necrosis Virus (LSNV)</source>
        <translation>Virus Laem-Singh (LSNV)</translation>
    </message>
    <message>
        <source>Hepatopancreatic Parvovirus (HPV)</source>
        <translation>Parvovirus hepatopanc. (HPV)</translation>
    </message>
    <message>
        <source>Infectious Hypodermal And Hematopoietic Necrosis (IHHNV)</source>
        <translation>Necrosis hipodérmica (IHHNV)</translation>
    </message>
    <message>
        <source>Vibrio Infections (VIB)</source>
        <translation>Vibriosis (VIB)</translation>
    </message>
    <message>
        <source>Enterocytozoon Hepatopenaei (EHP)</source>
        <translation>E. hepatopenaei (EHP)</translation>
    </message>
    <message>
        <source>Decapod Iridescent virus 1 (DIV1)</source>
        <translation>Iridiscente decápodos (DIV1)</translation>
    </message>
    <message>
        <source>Infectious Salmon Anaemia Virus (ISAV)</source>
        <translation>Anemia infec. salmón (ISAV)</translation>
    </message>
    <message>
        <source>Salmonid Alphavirus (SAV)</source>
        <translation>Alfavirus salmónidos (SAV)</translation>
    </message>
    <message>
        <source>F. psychrophilum</source>
        <translation>F. psychrophilum</translation>
    </message>
    <message>
        <source>Infectious Pancreatic Necrosis Virus (IPNV)</source>
        <translation>Necrosis pancr. infec. (IPNV)</translation>
    </message>
    <message>
        <source>SRS, Piscirickettsia salmonis</source>
        <translation>SRS, Piscirickettsia salmonis</translation>
    </message>
    <message>
        <source>BKD, Renibacteriosis</source>
        <translation>BKD, renibacteriosis</translation>
    </message>
    <message>
        <source>Koi herpes virus (KHV)</source>
        <translation>Herpesvirus koi (KHV)</translation>
    </message>
    <message>
        <source>Spring viraemia of carp virus (SVCV)</source>
        <translation>Viremia primaveral carpa (SVCV)</translation>
    </message>
    <message>
        <source>Viral nervous necrosis (VNN)</source>
        <translation>Necrosis nerviosa viral (VNN)</translation>
    </message>
    <message>
        <source>Iridovirus (red seabream iridovirus/RSIV)</source>
        <translation>Iridovirus del pargo (RSIV)</translation>
    </message>
    <message>
        <source>Tilapia lake virus (TiLV)</source>
        <translation>Virus lago de tilapia (TiLV)</translation>
    </message>
    <message>
        <source>Equine Arteritis Virus</source>
        <translation>Arteritis viral equina</translation>
    </message>
    <message>
        <source>Equine Herpesvirus Type 1</source>
        <translation>Herpesvirus equino 1</translation>
    </message>
    <message>
        <source>Equine Herpesvirus Type 3</source>
        <translation>Herpesvirus equino 3</translation>
    </message>
    <message>
        <source>Equine herpesvirus type 4</source>
        <translation>Herpesvirus equino 4</translation>
    </message>
    <message>
        <source>Equine infectious anemia virus</source>
        <translation>Anemia infecciosa equina</translation>
    </message>
    <message>
        <source>Influenza virus H3N8</source>
        <translation>Influenza H3N8</translation>
    </message>
    <message>
        <source>Salmonella</source>
        <translation>Salmonella</translation>
    </message>
    <message>
        <source>Streptococcus equi</source>
        <translation>Streptococcus equi</translation>
    </message>
    <message>
        <source>T. equigenitalis</source>
        <translation>T. equigenitalis</translation>
    </message>
    <message>
        <source>Theileria equi</source>
        <translation>Theileria equi</translation>
    </message>
    <message>
        <source>African Horse Sickness</source>
        <translation>Peste equina africana</translation>
    </message>
    <message>
        <source>A.phagocytophilum</source>
        <translation>A. phagocytophilum</translation>
    </message>
    <message>
        <source>leptospira</source>
        <translation>Leptospira</translation>
    </message>
    <message>
        <source>Pseudomonas aeruginosa</source>
        <translation>Pseudomonas aeruginosa</translation>
    </message>
    <message>
        <source>Rotavirus A</source>
        <translation>Rotavirus A</translation>
    </message>
    <message>
        <source>Japanese Encephalitis</source>
        <translation>Encefalitis japonesa</translation>
    </message>
    <message>
        <source>Hendra Virus</source>
        <translation>Virus Hendra</translation>
    </message>
    <message>
        <source>West Nile Fever</source>
        <translation>Fiebre del Nilo Occidental</translation>
    </message>
    <message>
        <source>Nipah Virus</source>
        <translation>Virus Nipah</translation>
    </message>
    <message>
        <source>Vesicular Stomatitis</source>
        <translation>Estomatitis vesicular</translation>
    </message>
    <message>
        <source>Western Equine Encephalitis Virus</source>
        <translation>Encef. equina del oeste</translation>
    </message>
    <message>
        <source>Eastern Equine Encephalitis Virus</source>
        <translation>Encef. equina del este</translation>
    </message>
    <message>
        <source>Venezuelan Equine Encephalitis Virus</source>
        <translation>Encef. equina venezolana</translation>
    </message>
    <message>
        <source>Dourine/Trypanosoma Equiperdum</source>
        <translation>Durina/T. equiperdum</translation>
    </message>
    <message>
        <source>Dourine
Trypanosoma Equiperdum</source>
        <translation>Durina
T. equiperdum</translation>
    </message>
    <message>
        <source>Dourine</source>
        <translation>Durina</translation>
    </message>
    <message>
        <source>Trypanosoma Equiperdum</source>
        <translation>Trypanosoma equiperdum</translation>
    </message>
</context>
<context>
    <name>CommunicationSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>调试网口</source>
        <translation>Ethernet de servicio</translation>
    </message>
    <message>
        <source>调试端口</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>调试掩码</source>
        <translation>Máscara</translation>
    </message>
    <message>
        <source>调试网关</source>
        <translation>Puerta de enlace</translation>
    </message>
    <message>
        <source>WiFi连接</source>
        <translation>Conexión Wi-Fi</translation>
    </message>
    <message>
        <source>扫描WiFi</source>
        <translation>Buscar Wi-Fi</translation>
    </message>
    <message>
        <source>WiFi名</source>
        <translation>Nombre Wi-Fi</translation>
    </message>
    <message>
        <source>WiFi密码</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>连接WiFi</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>IP地址:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>WiFi 网络详情</source>
        <translation>Detalles Wi-Fi</translation>
    </message>
    <message>
        <source>网络</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>网络地址无效，未保存！</source>
        <translation>¡Dirección de red no válida; no se ha guardado!</translation>
    </message>
    <message>
        <source>通信设置已修改，是否保存？</source>
        <translation>Se han modificado los ajustes de comunicación. ¿Guardar?</translation>
    </message>
    <message>
        <source>%1
%2
%3</source>
        <translation>%1
%2
%3</translation>
    </message>
    <message>
        <source>WiFi名: </source>
        <translation>Nombre Wi-Fi: </translation>
    </message>
    <message>
        <source>WiFi路由: </source>
        <translation>Router Wi-Fi: </translation>
    </message>
    <message>
        <source>WiFi IP: </source>
        <translation>IP Wi-Fi: </translation>
    </message>
    <message>
        <source>网络配置文件不可读</source>
        <translation>Archivo de red ilegible</translation>
    </message>
    <message>
        <source>网络设置保存失败！</source>
        <translation>¡Configuración de red no guardada!</translation>
    </message>
</context>
<context>
    <name>DaSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>PD通道ADC</source>
        <translation>ADC del fotodiodo</translation>
    </message>
    <message>
        <source>PD通道</source>
        <translation>Canal PD</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>ADC</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>通道1</source>
        <translation>Canal 1</translation>
    </message>
    <message>
        <source>通道2</source>
        <translation>Canal 2</translation>
    </message>
    <message>
        <source>通道3</source>
        <translation>Canal 3</translation>
    </message>
    <message>
        <source>DA设置</source>
        <translation>ADC</translation>
    </message>
    <message>
        <source>测试PD失败!</source>
        <translation>¡Fallo de la prueba PD!</translation>
    </message>
    <message>
        <source>测试超时!</source>
        <translation>¡Tiempo agotado!</translation>
    </message>
    <message>
        <source>测试中...</source>
        <translation>Probando...</translation>
    </message>
    <message>
        <source>测试成功!</source>
        <translation>¡Prueba correcta!</translation>
    </message>
    <message>
        <source>倍数 [2, 9]</source>
        <translation>Ganancia [2, 9]</translation>
    </message>
</context>
<context>
    <name>DataManageWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>服务器上传下载</source>
        <translation>Subida y descarga al servidor</translation>
    </message>
    <message>
        <source>选择日期</source>
        <translation>Elegir fecha</translation>
    </message>
    <message>
        <source>上传数据</source>
        <translation>Subir datos</translation>
    </message>
    <message>
        <source>下载数据</source>
        <translation>Descargar datos</translation>
    </message>
    <message>
        <source>U盘导入导出</source>
        <translation>Importar y exportar por USB</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Importar datos</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Exportar datos</translation>
    </message>
    <message>
        <source>导出日志</source>
        <translation>Exportar registro</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>未检测到U盘!</source>
        <translation>¡No se detectó ninguna memoria USB!</translation>
    </message>
    <message>
        <source>未检测到导出文件夹!</source>
        <translation>¡No se encontró la carpeta de exportación!</translation>
    </message>
    <message>
        <source>请输入维护密码</source>
        <translation>Introduzca la contraseña de mantenimiento</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>¡Contraseña incorrecta!</translation>
    </message>
    <message>
        <source>未检测到AppDatabase.db!</source>
        <translation>¡No se encontró AppDatabase.db!</translation>
    </message>
    <message>
        <source>是否导入AppDatabase.db</source>
        <translation>¿Importar AppDatabase.db?</translation>
    </message>
    <message>
        <source>正在导入数据中...</source>
        <translation>Importando datos...</translation>
    </message>
    <message>
        <source>AppDatabase.db导入成功!</source>
        <translation>¡AppDatabase.db importada!</translation>
    </message>
    <message>
        <source>AppDatabase.db导入失败,仪器数据未改变!</source>
        <translation>¡Falló la importación de AppDatabase.db; los datos del equipo no cambiaron!</translation>
    </message>
    <message>
        <source>是否进行数据导出？</source>
        <translation>¿Exportar los datos?</translation>
    </message>
    <message>
        <source>正在导出数据中...</source>
        <translation>Exportando datos...</translation>
    </message>
    <message>
        <source>数据导出成功!</source>
        <translation>¡Datos exportados!</translation>
    </message>
    <message>
        <source>数据导出失败!</source>
        <translation>¡Falló la exportación de datos!</translation>
    </message>
    <message>
        <source>未检测到导入文件夹!</source>
        <translation>¡No se encontró el script de importación!</translation>
    </message>
    <message>
        <source>是否进行数据导入？</source>
        <translation>¿Importar los datos?</translation>
    </message>
    <message>
        <source>数据导入成功!</source>
        <translation>¡Datos importados!</translation>
    </message>
    <message>
        <source>数据导入失败!</source>
        <translation>¡Falló la importación de datos!</translation>
    </message>
    <message>
        <source>是否导出日志文件?</source>
        <translation>¿Exportar los archivos de registro?</translation>
    </message>
    <message>
        <source>正在导出日志文件...</source>
        <translation>Exportando archivos de registro...</translation>
    </message>
    <message>
        <source>日志文件导出成功!</source>
        <translation>¡Archivos de registro exportados!</translation>
    </message>
    <message>
        <source>日志文件导出失败!</source>
        <translation>¡Falló la exportación de registros!</translation>
    </message>
    <message>
        <source>是否上传数据？</source>
        <translation>¿Subir los datos?</translation>
    </message>
    <message>
        <source>上传数据%p%...</source>
        <translation>Subiendo %p%...</translation>
    </message>
    <message>
        <source>是否下载数据？</source>
        <translation>¿Descargar los datos?</translation>
    </message>
    <message>
        <source>下载数据%p%...</source>
        <translation>Descargando %p%...</translation>
    </message>
    <message>
        <source>上传成功</source>
        <translation>Subida correcta</translation>
    </message>
    <message>
        <source>下载数据完成%p%</source>
        <translation>Descarga completa %p%</translation>
    </message>
    <message>
        <source>下载成功</source>
        <translation>Descarga correcta</translation>
    </message>
</context>
<context>
    <name>DateSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>日期时间设置</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>日期:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Hora:</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Elegir</translation>
    </message>
    <message>
        <source>日期格式</source>
        <translation>Formato de fecha</translation>
    </message>
    <message>
        <source>日期格式:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>系统时间已修改，是否保存？</source>
        <translation>Se ha modificado la hora del sistema. ¿Guardar?</translation>
    </message>
    <message>
        <source>日期格式已修改，是否保存？</source>
        <translation>Se ha modificado el formato de fecha. ¿Guardar?</translation>
    </message>
</context>
<context>
    <name>DateTimeCommon</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirmar</translation>
    </message>
</context>
<context>
    <name>DeviceInfoWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>仪器序列号：</source>
        <translation>N.º de serie:</translation>
    </message>
    <message>
        <source>完整版本号：</source>
        <translation>Versión completa:</translation>
    </message>
    <message>
        <source>发布版本号：</source>
        <translation>Versión publicada:</translation>
    </message>
    <message>
        <source>温度传感器版本号：</source>
        <translation>Versión sensor temp.:</translation>
    </message>
    <message>
        <source>风扇版本号：</source>
        <translation>Versión ventilador:</translation>
    </message>
    <message>
        <source>热盖温度传感器版本号：</source>
        <translation>Versión sensor tapa:</translation>
    </message>
    <message>
        <source>程序更新</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>解析校验升级包</source>
        <translation>Comprobando paquete</translation>
    </message>
    <message>
        <source>升级内核</source>
        <translation>Actualizando kernel</translation>
    </message>
    <message>
        <source>升级设备树</source>
        <translation>Actualizando device tree</translation>
    </message>
    <message>
        <source>升级文件系统</source>
        <translation>Actualizando sistema de archivos</translation>
    </message>
    <message>
        <source>升级APP</source>
        <translation>Actualizando aplicación</translation>
    </message>
    <message>
        <source>升级完成,准备重启</source>
        <translation>Actualización terminada; reiniciando</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>正在下载升级包%1%...</source>
        <translation>Descargando paquete %1%...</translation>
    </message>
    <message>
        <source>升级包下载成功</source>
        <translation>Paquete descargado</translation>
    </message>
    <message>
        <source>升级包下载成功，是否进行升级？</source>
        <translation>Paquete descargado. ¿Actualizar ahora?</translation>
    </message>
    <message>
        <source>升级提示：
1.升级时请勿断电;
2.升级时确保仪器wifi信号良好;
3.使用U盘升级，升级时请勿拔出;
4.升级完成后，仪器会自动重启;
5.预计耗时3分钟; </source>
        <translation>Antes de actualizar:
1. No apague el equipo mientras actualiza;
2. Compruebe que la señal Wi-Fi sea buena;
3. No retire la memoria USB hasta el final;
4. El equipo se reinicia al terminar;
5. La actualización dura unos 3 minutos. </translation>
    </message>
    <message>
        <source>系统更新</source>
        <translation>Actualización del sistema</translation>
    </message>
    <message>
        <source>未检测到U盘!</source>
        <translation>¡No se detecta memoria USB!</translation>
    </message>
    <message>
        <source>检测到U盘升级包，是否进行升级？</source>
        <translation>Paquete de actualización en la memoria USB. ¿Actualizar ahora?</translation>
    </message>
    <message>
        <source>复制U盘升级包</source>
        <translation>Copiando paquete de la memoria USB</translation>
    </message>
    <message>
        <source>复制U盘升级包完成</source>
        <translation>Paquete copiado de la memoria USB</translation>
    </message>
    <message>
        <source>检测到网络升级包，是否进行升级？</source>
        <translation>Paquete de actualización en la red. ¿Actualizar ahora?</translation>
    </message>
    <message>
        <source>正在下载升级包... 0%</source>
        <translation>Descargando paquete... 0%</translation>
    </message>
    <message>
        <source>未检测到升级包!</source>
        <translation>¡No se encuentra ningún paquete de actualización!</translation>
    </message>
    <message>
        <source>复制升级包</source>
        <translation>Copiando paquete</translation>
    </message>
    <message>
        <source>U盘异常拔出</source>
        <translation>Memoria USB retirada inesperadamente</translation>
    </message>
    <message>
        <source>校验未通过，升级包错误！</source>
        <translation>Comprobación fallida: ¡paquete no válido!</translation>
    </message>
    <message>
        <source>解析校验升级包完成</source>
        <translation>Paquete comprobado</translation>
    </message>
    <message>
        <source>程序是最新版本！</source>
        <translation>¡El software está actualizado!</translation>
    </message>
    <message>
        <source>解压升级包</source>
        <translation>Descomprimiendo paquete</translation>
    </message>
    <message>
        <source>升级内核完成</source>
        <translation>Kernel actualizado</translation>
    </message>
    <message>
        <source>升级设备树完成</source>
        <translation>Device tree actualizado</translation>
    </message>
    <message>
        <source>升级app</source>
        <translation>Actualizando aplicación</translation>
    </message>
    <message>
        <source>升级lan</source>
        <translation>Actualizando idiomas</translation>
    </message>
    <message>
        <source>升级APP统完成</source>
        <translation>Aplicación actualizada</translation>
    </message>
    <message>
        <source>升级sysUpdate</source>
        <translation>Actualizando actualizador</translation>
    </message>
    <message>
        <source>重启前同步</source>
        <translation>Sincronizando antes de reiniciar</translation>
    </message>
    <message>
        <source>MCU升级成功！</source>
        <translation>¡MCU actualizado!</translation>
    </message>
    <message>
        <source>主MCU升级完成！校验数据中......</source>
        <translation>¡MCU principal actualizado! Verificando......</translation>
    </message>
    <message>
        <source>次MCU升级成功！</source>
        <translation>¡MCU secundario actualizado!</translation>
    </message>
    <message>
        <source>次MCU升级完成！校验数据中......</source>
        <translation>¡MCU secundario actualizado! Verificando......</translation>
    </message>
    <message>
        <source>通信错误！</source>
        <translation>¡Error de comunicación!</translation>
    </message>
    <message>
        <source>是否进行主MCU升级？</source>
        <translation>¿Actualizar el MCU principal?</translation>
    </message>
    <message>
        <source>是否进行次MCU升级？</source>
        <translation>¿Actualizar el MCU secundario?</translation>
    </message>
    <message>
        <source>升级MCU</source>
        <translation>Actualizar MCU</translation>
    </message>
    <message>
        <source>升级次MCU</source>
        <translation>Actualizar MCU 2</translation>
    </message>
    <message>
        <source>升级失败</source>
        <translation>Actualización fallida</translation>
    </message>
    <message>
        <source>拷贝文件到系统中去</source>
        <translation>Copiando archivos al sistema</translation>
    </message>
    <message>
        <source>解压缩文件JQ_UPDATE.OTA</source>
        <translation>Descomprimiendo JQ_UPDATE.OTA</translation>
    </message>
    <message>
        <source>升级时序文件</source>
        <translation>Actualizando archivo de secuencia</translation>
    </message>
    <message>
        <source>是否进行系统升级？</source>
        <translation>¿Actualizar el sistema?</translation>
    </message>
    <message>
        <source>是否进行APP升级？</source>
        <translation>¿Actualizar la aplicación?</translation>
    </message>
    <message>
        <source>是否进行文件系统升级？</source>
        <translation>¿Actualizar el sistema de archivos?</translation>
    </message>
    <message>
        <source>是否进行时序文件升级？</source>
        <translation>¿Actualizar el archivo de secuencia?</translation>
    </message>
    <message>
        <source>是否进行设备树升级？</source>
        <translation>¿Actualizar el device tree?</translation>
    </message>
    <message>
        <source>升级停止于：%1。仪器不会重启。</source>
        <translation>La actualización se detuvo en: %1. El equipo no se reiniciará.</translation>
    </message>
    <message>
        <source>升级完成，但重启失败，请关机后重新开机。</source>
        <translation>Actualización terminada, pero el reinicio falló. Apague y vuelva a encender el equipo.</translation>
    </message>
    <message>
        <source>%1 含有链接或文件夹外的文件，未安装任何文件。</source>
        <translation>%1 contiene un enlace o un nombre fuera de su carpeta. No se ha instalado nada.</translation>
    </message>
    <message>
        <source>%1 解压出链接、特殊文件或未列出的文件，已删除解压内容，未安装任何文件。</source>
        <translation>%1 contenía un enlace o un archivo no listado: borrado, no se instaló nada.</translation>
    </message>
    <message>
        <source>固件文件超过64 KB，MCU未升级。</source>
        <translation>Archivo de firmware mayor de 64 KB: MCU no actualizado.</translation>
    </message>
</context>
<context>
    <name>DrawPrintTemplate</name>
    <message>
        <source>指标</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Ct值</source>
        <translation>Ct</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>打印时间</source>
        <translation>Impreso</translation>
    </message>
    <message>
        <source>【本结果只对本次检验样本负责】</source>
        <translation>[Resultados válidos solo para la muestra analizada]</translation>
    </message>
</context>
<context>
    <name>FamHexCrossSet</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>串扰系数设置</source>
        <translation>Coeficientes de diafonía</translation>
    </message>
    <message>
        <source>FAM通道</source>
        <translation>Canal FAM</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>HEX通道</source>
        <translation>Canal HEX</translation>
    </message>
    <message>
        <source>扩增系数设置</source>
        <translation>Coeficientes de ganancia</translation>
    </message>
    <message>
        <source>模式选择</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>样本数据</source>
        <translation>Ensayo</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Calcular</translation>
    </message>
    <message>
        <source>一键归1</source>
        <translation>Restablecer a 1</translation>
    </message>
    <message>
        <source>录入系统</source>
        <translation>Aplicar a registros</translation>
    </message>
    <message>
        <source>扩增模式</source>
        <translation>Modo amplificación</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>Modo depuración</translation>
    </message>
    <message>
        <source>串扰</source>
        <translation>Diafonía</translation>
    </message>
    <message>
        <source>是否初始化所有系数？</source>
        <translation>¿Restablecer todos los coeficientes?</translation>
    </message>
    <message>
        <source>计算中...</source>
        <translation>Calculando...</translation>
    </message>
    <message>
        <source>录入系统中...</source>
        <translation>Aplicando a registros...</translation>
    </message>
</context>
<context>
    <name>HttpFun</name>
    <message>
        <source>网络错误:</source>
        <translation>Error de red:</translation>
    </message>
    <message>
        <source>服务器异常</source>
        <translation>Error del servidor</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>代理错误</source>
        <translation>Error de proxy</translation>
    </message>
    <message>
        <source>报文数据错误</source>
        <translation>Error en los datos del mensaje</translation>
    </message>
    <message>
        <source>协议错误</source>
        <translation>Error de protocolo</translation>
    </message>
    <message>
        <source>服务器无法识别请求命令</source>
        <translation>El servidor no reconoce la solicitud</translation>
    </message>
    <message>
        <source>服务器校验数据长度失败</source>
        <translation>Fallo del servidor al comprobar la longitud de datos</translation>
    </message>
    <message>
        <source>清除服务器数据失败</source>
        <translation>Error al borrar los datos del servidor</translation>
    </message>
    <message>
        <source>仪器解压jason数据失败</source>
        <translation>El equipo no pudo leer los datos JSON</translation>
    </message>
    <message>
        <source>仪器接受到错误的返回结果</source>
        <translation>El equipo recibió una respuesta errónea</translation>
    </message>
    <message>
        <source>仪器校验数据长度失败</source>
        <translation>Fallo del equipo al comprobar la longitud de datos</translation>
    </message>
    <message>
        <source>仪器请求服务器超时</source>
        <translation>Tiempo de espera agotado con el servidor</translation>
    </message>
    <message>
        <source>下载出错，正在重试...</source>
        <translation>Error de descarga; reintentando...</translation>
    </message>
    <message>
        <source>校验下载文件长度错误</source>
        <translation>Longitud del archivo descargado errónea</translation>
    </message>
    <message>
        <source>下载文件校验Md5错误</source>
        <translation>Fallo de MD5 del archivo descargado</translation>
    </message>
    <message>
        <source>不存在版本更新</source>
        <translation>No hay actualizaciones</translation>
    </message>
    <message>
        <source>服务器没有匹配到数据</source>
        <translation>No hay datos coincidentes en el servidor</translation>
    </message>
    <message>
        <source>数据库没有匹配到数据</source>
        <translation>No hay datos coincidentes en la base de datos</translation>
    </message>
    <message>
        <source>软件是最新版本！</source>
        <translation>¡El software está actualizado!</translation>
    </message>
    <message>
        <source>上传仪器软件版本失败！</source>
        <translation>¡Error al enviar la versión del software!</translation>
    </message>
</context>
<context>
    <name>ISNSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>仪器序列号</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>清空仪器数据</source>
        <translation>Borrar datos</translation>
    </message>
    <message>
        <source>清空服务器数据</source>
        <translation>Borrar servidor</translation>
    </message>
    <message>
        <source>温度传感器版本</source>
        <translation>Versión sensor del bloque</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>风扇版本</source>
        <translation>Versión del ventilador</translation>
    </message>
    <message>
        <source>热盖传感器版本号</source>
        <translation>Versión sensor de la tapa</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Grupos de pruebas</translation>
    </message>
    <message>
        <source>宠物</source>
        <translation>Mascotas</translation>
    </message>
    <message>
        <source>异宠</source>
        <translation>Exóticos</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Equinos</translation>
    </message>
    <message>
        <source>大动物</source>
        <translation>Ganado</translation>
    </message>
    <message>
        <source>虾</source>
        <translation>Camarón</translation>
    </message>
    <message>
        <source>鱼</source>
        <translation>Peces</translation>
    </message>
    <message>
        <source>版本1</source>
        <translation>Versión 1</translation>
    </message>
    <message>
        <source>版本2</source>
        <translation>Versión 2</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>N.º serie</translation>
    </message>
    <message>
        <source>仪器序列号不能为空，未保存</source>
        <translation>Número de serie vacío: no se guardó</translation>
    </message>
    <message>
        <source>该序列号表示仪器未配置，未保存</source>
        <translation>Este número indica un instrumento sin configurar: no se guardó</translation>
    </message>
    <message>
        <source>仪器序列号已经更改，是否保存？</source>
        <translation>El número de serie ha cambiado. ¿Guardarlo?</translation>
    </message>
    <message>
        <source>清除服务器数据成功</source>
        <translation>Datos del servidor borrados</translation>
    </message>
    <message>
        <source>是否要删除数据库</source>
        <translation>¿Borrar la base de datos?</translation>
    </message>
    <message>
        <source>是否要删除服务器仪器数据</source>
        <translation>¿Borrar los datos del equipo en el servidor?</translation>
    </message>
</context>
<context>
    <name>LedArgSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>光源设置</source>
        <translation>Ajuste de LED</translation>
    </message>
    <message>
        <source>LED1</source>
        <translation>LED1</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>LED2</source>
        <translation>LED2</translation>
    </message>
    <message>
        <source>LED3</source>
        <translation>LED3</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>放大增益设置</source>
        <translation>Ganancia del amplificador</translation>
    </message>
    <message>
        <source>通道1</source>
        <translation>Can. 1</translation>
    </message>
    <message>
        <source>通道2</source>
        <translation>Can. 2</translation>
    </message>
    <message>
        <source>通道3</source>
        <translation>Can. 3</translation>
    </message>
    <message>
        <source>光学系统参数配置</source>
        <translation>Óptica</translation>
    </message>
    <message>
        <source>LED设置失败!</source>
        <translation>¡Fallo al ajustar el LED!</translation>
    </message>
    <message>
        <source>LED获取失败!</source>
        <translation>¡Fallo al leer el LED!</translation>
    </message>
    <message>
        <source>AD增益设置失败!</source>
        <translation>¡Ganancia no ajustada!</translation>
    </message>
    <message>
        <source>通信超时!</source>
        <translation>¡Tiempo agotado!</translation>
    </message>
    <message>
        <source>设置LED%1中...</source>
        <translation>Ajustando LED%1...</translation>
    </message>
    <message>
        <source>设置增益%1中...</source>
        <translation>Ajustando ganancia %1...</translation>
    </message>
    <message>
        <source>获取led%1中...</source>
        <translation>Leyendo LED%1...</translation>
    </message>
    <message>
        <source>获取通道%1中...</source>
        <translation>Leyendo canal %1...</translation>
    </message>
    <message>
        <source>LED设置成功!</source>
        <translation>¡LED ajustado!</translation>
    </message>
    <message>
        <source>AD增益设置成功!</source>
        <translation>¡Ganancia ajustada!</translation>
    </message>
    <message>
        <source>LED读取成功!</source>
        <translation>¡LED leído!</translation>
    </message>
    <message>
        <source>PD增益读取成功</source>
        <translation>Ganancia leída</translation>
    </message>
</context>
<context>
    <name>LedSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>孔位:</source>
        <translation>Pocillo:</translation>
    </message>
    <message>
        <source>通道:</source>
        <translation>Canal:</translation>
    </message>
    <message>
        <source>电流强度:</source>
        <translation>Corriente:</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>绿全亮</source>
        <translation>Todos verdes</translation>
    </message>
    <message>
        <source>全灭</source>
        <translation>Apagar todo</translation>
    </message>
    <message>
        <source>数据个数</source>
        <translation>Lecturas</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>扩增曲线系数</source>
        <translation>Factor de curva</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>蓝全亮</source>
        <translation>Todos azules</translation>
    </message>
    <message>
        <source>PCR光源调控系统</source>
        <translation>Control de la fuente de luz PCR</translation>
    </message>
    <message>
        <source>光源</source>
        <translation>LED</translation>
    </message>
    <message>
        <source>停止测试</source>
        <translation>Detener</translation>
    </message>
</context>
<context>
    <name>LocalSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>风扇测试</source>
        <translation>Prueba del ventilador</translation>
    </message>
    <message>
        <source>占空比</source>
        <translation>Ciclo</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>散热器温度</source>
        <translation>Disipador</translation>
    </message>
    <message>
        <source>指示灯测试</source>
        <translation>Prueba de luces</translation>
    </message>
    <message>
        <source>灯光颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>开灯</source>
        <translation>Encender</translation>
    </message>
    <message>
        <source>关灯</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>老化测试程序</source>
        <translation>Programa de ensayo</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>导出数据到USB</source>
        <translation>Exportar datos a USB</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>Borrar datos</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>正常程序</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>老化程序</source>
        <translation>Rodaje</translation>
    </message>
    <message>
        <source>45个循环</source>
        <translation>45 ciclos</translation>
    </message>
    <message>
        <source>导出成功</source>
        <translation>Exportación correcta</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Error al exportar</translation>
    </message>
    <message>
        <source>确定删除数据?</source>
        <translation>¿Borrar los datos?</translation>
    </message>
    <message>
        <source>设置</source>
        <comment>screen title</comment>
        <translation>Vent/LED</translation>
    </message>
</context>
<context>
    <name>LogOpt</name>
    <message>
        <source>序号</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>概要信息</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>未检测到U盘!</source>
        <translation>¡No se detecta memoria USB!</translation>
    </message>
    <message>
        <source>保存数据失败!</source>
        <translation>¡Error al guardar los datos!</translation>
    </message>
    <message>
        <source>U盘剩余空间不足!</source>
        <translation>¡Espacio insuficiente en la memoria USB!</translation>
    </message>
    <message>
        <source>导出成功!</source>
        <translation>¡Exportación correcta!</translation>
    </message>
    <message>
        <source>导出失败!</source>
        <translation>¡Error de exportación!</translation>
    </message>
</context>
<context>
    <name>MainManu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>质控</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>
数据</source>
        <translation>
Datos</translation>
    </message>
    <message>
        <source>
测量</source>
        <translation>
Medir</translation>
    </message>
    <message>
        <source>
设置</source>
        <translation>
Ajustes</translation>
    </message>
    <message>
        <source>主菜单</source>
        <translation>Menú</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>主菜单</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>非法帧类型!</source>
        <translation>¡Tipo de trama no válido!</translation>
    </message>
    <message>
        <source>非本单元指令!</source>
        <translation>¡Comando no destinado a esta unidad!</translation>
    </message>
    <message>
        <source>非法命令标识!</source>
        <translation>¡Identificador de comando no válido!</translation>
    </message>
    <message>
        <source>参数高位错误!</source>
        <translation>¡Error en el byte alto del parámetro!</translation>
    </message>
    <message>
        <source>指令长度错误!</source>
        <translation>¡Error de longitud del comando!</translation>
    </message>
    <message>
        <source>样本位错误!</source>
        <translation>¡Error de posición de muestra!</translation>
    </message>
    <message>
        <source>其它错误!</source>
        <translation>¡Otro error!</translation>
    </message>
    <message>
        <source>background-image: url(:/DataIcon);</source>
        <translation>background-image: url(:/DataIcon);</translation>
    </message>
    <message>
        <source>background-image: url(:/measuring);</source>
        <translation>background-image: url(:/measuring);</translation>
    </message>
    <message>
        <source>background-image: url(:/SettIcon);</source>
        <translation>background-image: url(:/SettIcon);</translation>
    </message>
    <message>
        <source>是否退出程序并关机？</source>
        <translation>¿Salir del programa y apagar?</translation>
    </message>
    <message>
        <source>数据库密码错误或者已损坏,原文件已备份</source>
        <translation>Base de datos dañada o con contraseña errónea; se ha guardado una copia del archivo original.</translation>
    </message>
</context>
<context>
    <name>MaintenanceWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>光源测试</source>
        <translation>Prueba de LED</translation>
    </message>
    <message>
        <source>仪器序列号</source>
        <translation>N.º de serie</translation>
    </message>
    <message>
        <source>温控系统参数配置</source>
        <translation>Control de temperatura</translation>
    </message>
    <message>
        <source>风扇与指示灯</source>
        <translation>Ventilador y pilotos</translation>
    </message>
    <message>
        <source>串扰系数校正</source>
        <translation>Corrección de diafonía</translation>
    </message>
    <message>
        <source>其它测试</source>
        <translation>Otras pruebas</translation>
    </message>
    <message>
        <source>调试</source>
        <translation>Servicio</translation>
    </message>
</context>
<context>
    <name>MeasureWidget</name>
    <message>
        <source>试剂录入</source>
        <translation>Reactivos</translation>
    </message>
    <message>
        <source>历史数据</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>开始运行</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>热盖温度15℃</source>
        <translation>Temp. tapa 15℃</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>查看结果</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>实验</source>
        <translation>Ensayo</translation>
    </message>
    <message>
        <source>background-image: url(:/Channel_Unselection);</source>
        <translation>background-image: url(:/Channel_Unselection);</translation>
    </message>
    <message>
        <source>background-image: url(:/btnstop);</source>
        <translation>background-image: url(:/btnstop);</translation>
    </message>
    <message>
        <source>background-image: url(:/back_unChecked);</source>
        <translation>background-image: url(:/back_unChecked);</translation>
    </message>
    <message>
        <source>是否停止实验？试剂将作废!</source>
        <translation>¿Detener el ensayo? ¡Se perderán los reactivos!</translation>
    </message>
    <message>
        <source>实验完成!</source>
        <translation>¡Ensayo terminado!</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>阴性</source>
        <translation>Neg.</translation>
    </message>
    <message>
        <source>阳性</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>样本ID</source>
        <translation>Muestra</translation>
    </message>
    <message>
        <source>检测项</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Ct</source>
        <translation>Ct</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Res.</translation>
    </message>
    <message>
        <source>室温过低!!!</source>
        <translation>¡¡¡Temperatura ambiente demasiado baja!!!</translation>
    </message>
    <message>
        <source>仪器升温异常!!!</source>
        <translation>¡¡¡Fallo de calentamiento!!!</translation>
    </message>
    <message>
        <source>仪器降温异常!!!</source>
        <translation>¡¡¡Fallo de enfriamiento!!!</translation>
    </message>
    <message>
        <source>制冷片传感器异常!!!</source>
        <translation>¡¡¡Fallo del sensor del bloque!!!</translation>
    </message>
    <message>
        <source>制冷片超温!!!</source>
        <translation>¡¡¡Sobretemperatura del bloque!!!</translation>
    </message>
    <message>
        <source>热盖传感器异常!!!</source>
        <translation>¡¡¡Fallo del sensor de la tapa!!!</translation>
    </message>
    <message>
        <source>热盖超温!!!</source>
        <translation>¡¡¡Sobretemperatura de la tapa!!!</translation>
    </message>
    <message>
        <source>结果保存失败！请打印或记录本次结果。</source>
        <translation>¡Resultados no guardados! Imprima o anote los resultados de esta prueba.</translation>
    </message>
    <message>
        <source>制冷片传感器无读数!!!</source>
        <translation>¡¡¡Sin lectura del sensor del bloque!!!</translation>
    </message>
    <message>
        <source>热盖传感器无读数!!!</source>
        <translation>¡¡¡Sin lectura del sensor de la tapa!!!</translation>
    </message>
    <message>
        <source>散热片传感器无读数!!!</source>
        <translation>¡¡¡Sin lectura del sensor del disipador!!!</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Sí</translation>
    </message>
</context>
<context>
    <name>NetAddressWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>NetWorkProc</name>
    <message>
        <source>传送文件%1成功</source>
        <translation>Archivo %1 enviado</translation>
    </message>
</context>
<context>
    <name>OtherTest</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>屏幕三色测试</source>
        <translation>Prueba de colores</translation>
    </message>
    <message>
        <source>屏幕按键测试</source>
        <translation>Prueba táctil</translation>
    </message>
    <message>
        <source>其它测试</source>
        <translation>Pruebas</translation>
    </message>
</context>
<context>
    <name>PasswordWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>密码输入</source>
        <translation>Introducir contraseña</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>维护</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>密码不能为空!</source>
        <translation>¡La contraseña no puede estar vacía!</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>¡Contraseña incorrecta!</translation>
    </message>
</context>
<context>
    <name>PrintSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>报告标题:</source>
        <translation>Título del informe:</translation>
    </message>
    <message>
        <source>打印设备:</source>
        <translation>Impresora:</translation>
    </message>
    <message>
        <source>打印方式:</source>
        <translation>Modo de impresión:</translation>
    </message>
    <message>
        <source>快捷升级：</source>
        <translation>Actualización rápida:</translation>
    </message>
    <message>
        <source>禁用</source>
        <translation>No</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>打印设置已修改，是否保存？</source>
        <translation>Se han modificado los ajustes de impresión. ¿Guardar?</translation>
    </message>
</context>
<context>
    <name>PromptDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>数据库密码错误或者已损坏,原文件已备份</source>
        <translation>Base de datos dañada o con contraseña errónea; se ha guardado una copia del archivo original.</translation>
    </message>
    <message>
        <source>检验报告单</source>
        <translation>Informe de análisis</translation>
    </message>
</context>
<context>
    <name>QSQLiteResult</name>
    <message>
        <source>Unable to fetch row</source>
        <translation>No se puede obtener la fila</translation>
    </message>
    <message>
        <source>No query</source>
        <translation>No hay consulta</translation>
    </message>
    <message>
        <source>Unable to bind parameters</source>
        <translation>No se pueden enlazar los parámetros</translation>
    </message>
    <message>
        <source>Unable to execute statement</source>
        <translation>No se puede ejecutar la instrucción</translation>
    </message>
    <message>
        <source>Unable to execute multiple statements at a time</source>
        <translation>No se pueden ejecutar varias instrucciones a la vez</translation>
    </message>
    <message>
        <source>Unable to reset statement</source>
        <translation>No se puede restablecer la instrucción</translation>
    </message>
    <message>
        <source>Parameter count mismatch</source>
        <translation>El número de parámetros no coincide</translation>
    </message>
</context>
<context>
    <name>ReagentInputDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>试剂码：</source>
        <translation>Código:</translation>
    </message>
    <message>
        <source>试剂ID：</source>
        <translation>ID reactivo:</translation>
    </message>
    <message>
        <source>检测项目：</source>
        <translation>Panel:</translation>
    </message>
    <message>
        <source>清除信息</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>剩余次数</source>
        <translation>Restantes</translation>
    </message>
    <message>
        <source>试剂ID错误，请重新录入！</source>
        <translation>ID de reactivo erróneo; ¡introdúzcalo de nuevo!</translation>
    </message>
    <message>
        <source>该试剂ID已存在数据库中，请勿重新录入！</source>
        <translation>Este ID de reactivo ya está registrado; ¡no lo introduzca de nuevo!</translation>
    </message>
</context>
<context>
    <name>RecordQuery</name>
    <message>
        <source>起止日期输入错误，请重新输入!</source>
        <translation>Rango de fechas no válido, introdúzcalo de nuevo.</translation>
    </message>
    <message>
        <source>未查询到满足条件的数据!</source>
        <translation>No se encontraron datos que coincidan.</translation>
    </message>
</context>
<context>
    <name>RecordTexts</name>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>阳性</source>
        <translation>Positivo</translation>
    </message>
    <message>
        <source>阴性</source>
        <translation>Negativo</translation>
    </message>
    <message>
        <source>弱阳</source>
        <translation>Pos. débil</translation>
    </message>
    <message>
        <source>强阳</source>
        <translation>Pos. fuerte</translation>
    </message>
    <message>
        <source>临界</source>
        <translation>Dudoso</translation>
    </message>
    <message>
        <source>阴性</source>
        <comment>narrow column</comment>
        <translation>Neg.</translation>
    </message>
    <message>
        <source>阳性</source>
        <comment>narrow column</comment>
        <translation>Pos.</translation>
    </message>
</context>
<context>
    <name>ReportSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>Botón</translation>
    </message>
    <message>
        <source>报告设置</source>
        <translation>Informe</translation>
    </message>
</context>
<context>
    <name>ReviewWidget</name>
    <message>
        <source>页/总页</source>
        <translation>Página/total</translation>
    </message>
    <message>
        <source>实验数/总数</source>
        <translation>Ensayos/registros</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Exportar datos</translation>
    </message>
    <message>
        <source>扩增曲线</source>
        <translation>Curva de amplificación</translation>
    </message>
    <message>
        <source>上传实验数据</source>
        <translation>Subir datos</translation>
    </message>
    <message>
        <source>报告</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>样本ID</source>
        <translation>ID muestra</translation>
    </message>
    <message>
        <source>检测项</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Ct值</source>
        <translation>Valor Ct</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>日期/时间</source>
        <translation>Fecha/hora</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>取消查询</source>
        <translation>Cancelar búsqueda</translation>
    </message>
    <message>
        <source>未检测到U盘!</source>
        <translation>¡No se detecta memoria USB!</translation>
    </message>
    <message>
        <source>是否进行数据导出？</source>
        <translation>¿Exportar los datos?</translation>
    </message>
    <message>
        <source>正在导出数据中...</source>
        <translation>Exportando datos...</translation>
    </message>
    <message>
        <source>数据导出完成！</source>
        <translation>¡Exportación completada!</translation>
    </message>
    <message>
        <source>数据导出失败！</source>
        <translation>¡Error al exportar los datos!</translation>
    </message>
    <message>
        <source>是否删除?</source>
        <translation>¿Eliminar?</translation>
    </message>
    <message>
        <source>是否上传最近三个实验的数据到云端？</source>
        <translation>¿Subir a la nube los datos de los tres últimos ensayos?</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>Subiendo</translation>
    </message>
    <message>
        <source>上传成功</source>
        <translation>Subida correcta</translation>
    </message>
</context>
<context>
    <name>SampleEditDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>样本ID:</source>
        <translation>ID muestra:</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>清除信息</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Gato</translation>
    </message>
    <message>
        <source>犬</source>
        <translation>Perro</translation>
    </message>
    <message>
        <source>大动物</source>
        <translation>Ganado</translation>
    </message>
    <message>
        <source>异宠</source>
        <translation>Exóticos</translation>
    </message>
    <message>
        <source>虾</source>
        <translation>Camarón</translation>
    </message>
    <message>
        <source>鱼</source>
        <translation>Peces</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Caballo</translation>
    </message>
    <message>
        <source>α冠状病毒Ⅰ型</source>
        <translation>Alfacoronavirus 1</translation>
    </message>
    <message>
        <source>猫疱疹病毒Ⅰ型</source>
        <translation>Herpesvirus felino 1</translation>
    </message>
    <message>
        <source>细小病毒/α冠状病毒Ⅰ型</source>
        <translation>Parvovirus/Alfa-CoV 1</translation>
    </message>
    <message>
        <source>犬腺病毒Ⅰ型</source>
        <translation>Adenovirus canino 1</translation>
    </message>
    <message>
        <source>犬腺病毒Ⅱ型</source>
        <translation>Adenovirus canino 2</translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒
猫白血病病毒</source>
        <translation>FIV/FeLV</translation>
    </message>
    <message>
        <source>Influenza A Virus</source>
        <translation>Influenza A</translation>
    </message>
    <message>
        <source>Mycoplasma cynos</source>
        <translation>Mycoplasma cynos</translation>
    </message>
    <message>
        <source>Canine Herpesvirus 1</source>
        <translation>Herpesvirus canino 1</translation>
    </message>
    <message>
        <source>Canine respiratory
coronavirus</source>
        <translation>Coronavirus
respiratorio canino</translation>
    </message>
    <message>
        <source>Canine Pneumovirus</source>
        <translation>Pneumovirus canino</translation>
    </message>
    <message>
        <source>Canine Distemper Virus 
Canine Parainfluenza Virus</source>
        <translation>Moquillo canino/
Parainfluenza canina</translation>
    </message>
    <message>
        <source>Cryptosporidium serpentis
Cryptosporidium saurophilum</source>
        <translation>C. serpentis/
C. saurophilum</translation>
    </message>
    <message>
        <source>Cryptosporidium saurophilum</source>
        <translation>C. saurophilum</translation>
    </message>
    <message>
        <source>Infectious Hypodermal And 
Hematopoietic Necrosis (IHHNV)</source>
        <translation>Necrosis hipodérmica y
hematopoyética (IHHNV)</translation>
    </message>
    <message>
        <source>Equine herpesvirus Type 4</source>
        <translation>Herpesvirus equino 4</translation>
    </message>
    <message>
        <source>该孔位不能使用呼吸道四项</source>
        <translation>El panel respiratorio 4 no puede empezar en este tubo</translation>
    </message>
    <message>
        <source>该孔位不能使用猫艾滋/白血/传腹项目</source>
        <translation>El panel FIV/FeLV/PIF no puede empezar en este tubo</translation>
    </message>
    <message>
        <source>该孔位不能使用猫消化道四项</source>
        <translation>El panel digestivo felino 4 no puede empezar en este tubo</translation>
    </message>
    <message>
        <source>该孔位不能使用犬血液寄生虫四项</source>
        <translation>El panel de hemoparásitos caninos 4 no puede empezar en este tubo</translation>
    </message>
    <message>
        <source>该孔位不能使用犬消化道四项</source>
        <translation>El panel digestivo canino 4 no puede empezar en este tubo</translation>
    </message>
    <message>
        <source>该孔位不能使用犬呼吸道四项</source>
        <translation>El panel respiratorio canino 4 no puede empezar en este tubo</translation>
    </message>
    <message>
        <source>该孔位不能使用新犬血液寄生虫四项</source>
        <translation>El panel de hemoparásitos caninos 4N no puede empezar en este tubo</translation>
    </message>
    <message>
        <source>该孔位不能使用犬血液寄生虫三项1</source>
        <translation>El panel de hemoparásitos caninos 3-1 no puede empezar en este tubo</translation>
    </message>
    <message>
        <source>该孔位不能使用犬血液寄生虫三项2</source>
        <translation>El panel de hemoparásitos caninos 3-2 no puede empezar en este tubo</translation>
    </message>
    <message>
        <source>该孔位不能使用呼吸道五项</source>
        <translation>El panel respiratorio 5 no puede empezar en este tubo</translation>
    </message>
    <message>
        <source>该孔位不能使用人宠共患六项</source>
        <translation>El panel de zoonosis 6 no puede empezar en este tubo</translation>
    </message>
    <message>
        <source>该孔位不能使用犬呼吸道六项！</source>
        <translation>¡El panel respiratorio canino 6 no puede empezar en este tubo!</translation>
    </message>
    <message>
        <source>样本名不能全是空格！</source>
        <translation>¡El nombre de la muestra no puede ser solo espacios!</translation>
    </message>
    <message>
        <source>是否保存更改?</source>
        <translation>¿Guardar los cambios?</translation>
    </message>
    <message>
        <source>该试剂已消耗完，请录入新的试剂！</source>
        <translation>Este reactivo se ha agotado; ¡registre un reactivo nuevo!</translation>
    </message>
    <message>
        <source>是否清除数据并退出?</source>
        <translation>¿Borrar los datos y salir?</translation>
    </message>
</context>
<context>
    <name>SampleExportDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>SampleQcqaQueryDlg</name>
    <message>
        <source>样本ID</source>
        <translation>ID muestra</translation>
    </message>
    <message>
        <source>病人ID</source>
        <translation>ID paciente</translation>
    </message>
    <message>
        <source>测量起止日期</source>
        <translation>Fechas del ensayo</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>SampleQueryDlg</name>
    <message>
        <source>样本ID</source>
        <translation>ID muestra</translation>
    </message>
    <message>
        <source>测量起止日期</source>
        <translation>Fechas del ensayo</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>SampleReportDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>        项目                     Ct值                   结果</source>
        <translation>        Prueba                   Valor Ct                 Resultado</translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>样本名</source>
        <translation>Muestra</translation>
    </message>
    <message>
        <source>检测项</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Ct值</source>
        <translation>Valor Ct</translation>
    </message>
    <message>
        <source>结果判断</source>
        <translation>Interpretación</translation>
    </message>
    <message>
        <source>sample ID</source>
        <translation>sample ID</translation>
    </message>
    <message>
        <source>Test item</source>
        <translation>Test item</translation>
    </message>
    <message>
        <source>Ct Value</source>
        <translation>Ct Value</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>临床表现:</source>
        <translation>Signos clínicos:</translation>
    </message>
    <message>
        <source>呕吐拉稀</source>
        <translation>Vómitos y diarrea</translation>
    </message>
    <message>
        <source>Clinical symptom</source>
        <translation>Clinical symptom</translation>
    </message>
    <message>
        <source>检测项目:</source>
        <translation>Prueba:</translation>
    </message>
    <message>
        <source>样本类型:</source>
        <translation>Tipo de muestra:</translation>
    </message>
    <message>
        <source>Sample type</source>
        <translation>Sample type</translation>
    </message>
    <message>
        <source>猫细小病毒</source>
        <translation>Parvovirus felino</translation>
    </message>
    <message>
        <source>粪便拭纸</source>
        <translation>Hisopo fecal</translation>
    </message>
    <message>
        <source>扩增曲线:</source>
        <translation>Curva de amplificación:</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>结果:</source>
        <translation>Resultado:</translation>
    </message>
    <message>
        <source>结果判定说明:
当Ct&lt;38时，结果判定为阳性;
当Ct&gt;=38或无Ct值时，结果判定为阴性;</source>
        <translation>Interpretación:
Ct &lt; 38: positivo;
Ct &gt;= 38 o sin Ct: negativo;</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Ct值：11.92
阳性</source>
        <translation>Valor Ct: 11.92
Positivo</translation>
    </message>
    <message>
        <source>结果说明:
1.阳性结果：样本中检测到相关病原体核酸;
2.阴性结果：样本中无相关病原体核酸或超出了检测方法的下限;
3.检测结果不直接做为临床确诊或排除病例的依据，仅供医生参考辅助诊断。</source>
        <translation>Notas:
1. Positivo: se detectó ácido nucleico del patógeno en la muestra;
2. Negativo: sin ácido nucleico del patógeno en la muestra, o por debajo del límite de detección del método;
3. El resultado por sí solo no confirma ni descarta un diagnóstico; sirve solo como referencia para el veterinario.</translation>
    </message>
    <message>
        <source>医院：</source>
        <translation>Clínica:</translation>
    </message>
    <message>
        <source>报告时间：</source>
        <translation>Fecha del informe:</translation>
    </message>
    <message>
        <source>Hospital</source>
        <translation>Hospital</translation>
    </message>
    <message>
        <source>Report Date</source>
        <translation>Report Date</translation>
    </message>
    <message>
        <source>检验员：</source>
        <translation>Analista:</translation>
    </message>
    <message>
        <source>主治医生：</source>
        <translation>Veterinario:</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <source>Doctor</source>
        <translation>Doctor</translation>
    </message>
    <message>
        <source>某某动物医院</source>
        <translation>Clínica veterinaria XX</translation>
    </message>
    <message>
        <source>2020.01.01</source>
        <translation>2020.01.01</translation>
    </message>
    <message>
        <source>某某</source>
        <translation>XX</translation>
    </message>
    <message>
        <source>声明：</source>
        <translation>Declaración:</translation>
    </message>
    <message>
        <source>该检测报告仅对本次样本负责，结果仅供临床参考。如对检测结果有疑问，请于收到报告后7个工作日与本院联系。</source>
        <translation>Este informe se refiere solo a esta muestra y es solo de referencia clínica. Para cualquier duda sobre el resultado, contáctenos en los 7 días hábiles siguientes a su recepción.</translation>
    </message>
    <message>
        <source>Notice：</source>
        <translation>Notice:</translation>
    </message>
    <message>
        <source>This report is only responsible for the sample and for clinical reference only. If you have any doubt in the results, 
 please contact with us within 7 working days after the report received.</source>
        <translation>This report is only responsible for the sample and for clinical reference only. If you have any doubt in the results, 
 please contact with us within 7 working days after the report received.</translation>
    </message>
    <message>
        <source>医院地址：</source>
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>联系电话：</source>
        <translation>Teléfono:</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Telephone</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>某某市某某路1号</source>
        <translation>Calle XX 1, Ciudad XX</translation>
    </message>
    <message>
        <source>000-00000000</source>
        <translation>000-00000000</translation>
    </message>
</context>
<context>
    <name>SampleSplineDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Ct:</source>
        <translation>Ct:</translation>
    </message>
    <message>
        <source>原始数据</source>
        <translation>Datos brutos</translation>
    </message>
    <message>
        <source>样本ID</source>
        <translation>ID muestra</translation>
    </message>
    <message>
        <source>检测项</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Ct</source>
        <translation>Ct</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Resultado</translation>
    </message>
</context>
<context>
    <name>ScreenTestWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
</context>
<context>
    <name>ServiceTestCycle</name>
    <message>
        <source>测试成功!</source>
        <translation>¡Prueba correcta!</translation>
    </message>
    <message>
        <source>非法帧类型!</source>
        <translation>¡Tipo de trama no válido!</translation>
    </message>
    <message>
        <source>非法命令标识!</source>
        <translation>¡Comando no válido!</translation>
    </message>
    <message>
        <source>指令长度错误!</source>
        <translation>¡Longitud errónea!</translation>
    </message>
    <message>
        <source>校验和错误!</source>
        <translation>¡Error de suma de control!</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>设备信息</source>
        <translation>Info. del equipo</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Impresión</translation>
    </message>
    <message>
        <source>通讯设置</source>
        <translation>Comunicación</translation>
    </message>
    <message>
        <source>厂家维护</source>
        <translation>Servicio técnico</translation>
    </message>
    <message>
        <source>数据管理</source>
        <translation>Gestión de datos</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>仪器维护</source>
        <translation>Mantenimiento</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ajustes</translation>
    </message>
</context>
<context>
    <name>SettingsSaveBox</name>
    <message>
        <source>设置保存失败！新值在关机前有效，下次保存成功时一并写入。</source>
        <translation>¡Ajuste no guardado! El nuevo valor vale hasta apagar; el próximo guardado que funcione lo escribe también.</translation>
    </message>
</context>
<context>
    <name>ShutdownWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>请关闭仪器电源!</source>
        <translation>¡Apague el instrumento!</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Apagar</translation>
    </message>
</context>
<context>
    <name>SwitchButton</name>
    <message>
        <source>关闭</source>
        <translation>No</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Sí</translation>
    </message>
</context>
<context>
    <name>SystemCalWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>页/总页</source>
        <translation>Página/total</translation>
    </message>
    <message>
        <source>扩增曲线</source>
        <translation>Curva de amplificación</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>报告</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>样本ID</source>
        <translation>ID muestra</translation>
    </message>
    <message>
        <source>检测项</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Ct值</source>
        <translation>Valor Ct</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>日期/时间</source>
        <translation>Fecha/hora</translation>
    </message>
    <message>
        <source>质控</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>指标%1</source>
        <translation>Indicador %1</translation>
    </message>
    <message>
        <source>未知指标%1</source>
        <translation>Descon. %1</translation>
    </message>
    <message>
        <source>取消查询</source>
        <translation>Cancelar búsqueda</translation>
    </message>
    <message>
        <source>是否删除?</source>
        <translation>¿Eliminar?</translation>
    </message>
</context>
<context>
    <name>SystemInitWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>初始化</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>下位机初始化失败!</source>
        <translation>¡Error al inicializar la placa inferior!</translation>
    </message>
</context>
<context>
    <name>SystemSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>声音设置</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Silencio</translation>
    </message>
    <message>
        <source>提示音</source>
        <translation>Tonos</translation>
    </message>
    <message>
        <source>屏幕亮度调节</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>系统</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>系统配置已修改，是否保存？</source>
        <translation>Se han modificado los ajustes del sistema. ¿Guardar?</translation>
    </message>
</context>
<context>
    <name>TempArgSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>PID参数设置</source>
        <translation>Parámetros PID</translation>
    </message>
    <message>
        <source>制冷片</source>
        <translation>Bloque</translation>
    </message>
    <message>
        <source>热盖</source>
        <translation>Tapa</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Tar</source>
        <translation>Tar</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>℃</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>PCR温控调控系统</source>
        <translation>Control de temperatura PCR</translation>
    </message>
    <message>
        <source>温控</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>目标温度超出范围</source>
        <translation>Objetivo fuera de rango</translation>
    </message>
</context>
<context>
    <name>TempSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>风扇测试</source>
        <translation>Prueba de ventiladores</translation>
    </message>
    <message>
        <source>风扇</source>
        <translation>Ventilador</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>温度测试</source>
        <translation>Prueba de temperatura</translation>
    </message>
    <message>
        <source>温区</source>
        <translation>Zona</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>进风口冷却风扇</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>出风口散热风扇</source>
        <translation>Disipador</translation>
    </message>
    <message>
        <source>出风口冷却风扇</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>内温区传感器1</source>
        <translation>Sensor zona interior 1</translation>
    </message>
    <message>
        <source>内温区传感器2</source>
        <translation>Sensor zona interior 2</translation>
    </message>
    <message>
        <source>外温区传感器1</source>
        <translation>Sensor zona exterior 1</translation>
    </message>
    <message>
        <source>外温区传感器2</source>
        <translation>Sensor zona exterior 2</translation>
    </message>
    <message>
        <source>DS18B20</source>
        <translation>DS18B20</translation>
    </message>
    <message>
        <source>温度设置</source>
        <translation>Térmico</translation>
    </message>
    <message>
        <source>测试风扇失败!</source>
        <translation>¡Fallo del ventilador!</translation>
    </message>
    <message>
        <source>读取温度失败!</source>
        <translation>¡Temperatura no leída!</translation>
    </message>
    <message>
        <source>测试超时!</source>
        <translation>¡Tiempo agotado!</translation>
    </message>
    <message>
        <source>测试中...</source>
        <translation>Probando...</translation>
    </message>
    <message>
        <source>读取中...</source>
        <translation>Leyendo...</translation>
    </message>
    <message>
        <source>读取成功!</source>
        <translation>¡Lectura correcta!</translation>
    </message>
</context>
<context>
    <name>TouchCalibration</name>
    <message>
        <source>请点击十字叉校准触摸屏</source>
        <translation>Toque la cruz para calibrar la pantalla táctil</translation>
    </message>
    <message>
        <source>是否确认修改</source>
        <translation>¿Aplicar la nueva calibración?</translation>
    </message>
</context>
<context>
    <name>TouchCalibrationWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>开始校准</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation>Táctil</translation>
    </message>
</context>
<context>
    <name>TumblerDateTime</name>
    <message>
        <source>%1 年</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 月</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 日</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 时</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 分</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>WaitWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>WaveChart</name>
    <message>
        <source>曲线图</source>
        <translation>Curvas</translation>
    </message>
</context>
<context>
    <name>WindTestWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>开关量测试</source>
        <translation>Prueba de conmutadores</translation>
    </message>
    <message>
        <source>测试出风口</source>
        <translation>Probar salida</translation>
    </message>
    <message>
        <source>测试进风口</source>
        <translation>Probar entrada</translation>
    </message>
    <message>
        <source>测试开盖锁</source>
        <translation>Probar cierre</translation>
    </message>
    <message>
        <source>测试电阻丝</source>
        <translation>Resistencia</translation>
    </message>
    <message>
        <source>风口测试</source>
        <translation>Rejillas</translation>
    </message>
    <message>
        <source>测试失败!</source>
        <translation>¡Prueba fallida!</translation>
    </message>
    <message>
        <source>测试超时!</source>
        <translation>¡Tiempo agotado!</translation>
    </message>
    <message>
        <source>测试中...</source>
        <translation>Probando...</translation>
    </message>
    <message>
        <source>拷贝失败!</source>
        <translation>¡Fallo al copiar!</translation>
    </message>
</context>
<context>
    <name>ZSQLiteCipherDriver</name>
    <message>
        <source>Error opening database</source>
        <translation>Error al abrir la base de datos</translation>
    </message>
    <message>
        <source>Error closing database</source>
        <translation>Error al cerrar la base de datos</translation>
    </message>
    <message>
        <source>Unable to begin transaction</source>
        <translation>No se puede iniciar la transacción</translation>
    </message>
    <message>
        <source>Unable to commit transaction</source>
        <translation>No se puede confirmar la transacción</translation>
    </message>
    <message>
        <source>Unable to rollback transaction</source>
        <translation>No se puede revertir la transacción</translation>
    </message>
</context>
<context>
    <name>frmInput2019</name>
    <message>
        <source>&lt;font color=&apos;%1&apos;&gt;中/&lt;/font&gt;&lt;font color=&apos;%2&apos; size=&apos;4&apos;&gt;英&lt;/font&gt;</source>
        <translation>&lt;font color=&apos;%1&apos;&gt;CN/&lt;/font&gt;&lt;font color=&apos;%2&apos; size=&apos;4&apos;&gt;EN&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color=&apos;%1&apos;&gt;英&lt;/font&gt;</source>
        <translation>&lt;font color=&apos;%1&apos;&gt;EN&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Espacio</translation>
    </message>
</context>
</TS>
